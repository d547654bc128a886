// PrefsTableReader: reads every row that can still be read from a
// preferences file, and says whether the file is sound.
//
// Contract: never writes. A sound file has a `prefs` table (not a view) of
// exactly the columns key, int_value, text_value with a unique key, passes
// PRAGMA quick_check and reads to its end. Anything else is damage: the
// reading then holds whatever rows could still be read (a scan resumes past a
// damaged stretch of the table; rows of another layout are taken from its key
// and value columns), the latest row of each key winning. A failure that says
// nothing about the file (busy, I/O error, cannot open) is reported apart.
#pragma once

#include <map>
#include <string>

#include "engine/prefs/StoredValue.h"

struct sqlite3;

namespace engine {

struct PrefsReading {
  int failure = 0;                            // SQLite code of a failure that is not damage, 0 (SQLITE_OK) when none
  std::string failureMessage;                 // e.g. "database is locked"
  std::string damage;                         // why the file counts as damaged; empty when sound
  bool tableMissing = false;                  // no `prefs` table at all (a new file)
  std::map<std::string, StoredValue> values;  // every row read, by key
};

class PrefsTableReader {
 public:
  // Reads the `prefs` table of the open file `db`.
  static PrefsReading Read(sqlite3* db);
};

// True for the SQLite codes that mean the file's contents are damaged.
bool IsDamageCode(int rc);

}  // namespace engine
