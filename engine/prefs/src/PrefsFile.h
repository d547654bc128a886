// PrefsFile: one open connection to a preferences file and the statements
// that write it.
//
// Contract: Open never writes; Prepare makes the file ours to write (WAL
// journal with synchronous=NORMAL and no automatic checkpoint, the table) and
// may fail on a file that cannot be written. Write stores a set of values in one transaction: all or none.
// Every failure returns the SQLite code with the message in `error`.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "PrefsTableReader.h"
#include "engine/prefs/StoredValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsFile {
 public:
  // How long a statement waits for another process holding the file (a second
  // copy of the game), in milliseconds.
  static constexpr int kOpenWaitMs = 1000;
  static constexpr int kWriteWaitMs = 250;

  // Opens (or creates, empty) the file at `path`; null with `rc` and `error` set.
  static std::unique_ptr<PrefsFile> Open(const std::string& path, int& rc, std::string& error);
  // Opens an existing file only to read it (a copy set aside); null with `rc` and `error` set.
  static std::unique_ptr<PrefsFile> OpenToRead(const std::string& path, int& rc, std::string& error);
  ~PrefsFile();
  PrefsFile(const PrefsFile&) = delete;
  PrefsFile& operator=(const PrefsFile&) = delete;

  // Every row that can be read, and whether the file is sound.
  PrefsReading Read() const;
  // Sets the journal and sync mode, creates the table if missing and prepares
  // the write statements. SQLITE_OK, or the failure (read-only, damage, ...).
  int Prepare(std::string& error);
  // The same for a copy that is renamed into place once written: a rollback
  // journal and a sync at every commit, so the one file holds every row
  // committed to it and no side file is left to be lost in the rename.
  int PrepareStandalone(std::string& error);
  bool Prepared() const { return upsert_ != nullptr; }
  // True once Prepare set the WAL journal: commits then leave the disk sync to a checkpoint.
  bool Wal() const { return wal_; }
  // False when the operating system lets this process only read the file.
  bool Writable() const;

  // In one transaction: removes every row first when `deleteAll`, then stores
  // `values[key]` for each of `keys` (a key without a readable value is skipped).
  int Write(bool deleteAll, const std::set<std::string>& keys, const std::map<std::string, StoredValue>& values,
            std::string& error);
  // How long the next statements wait for a busy file, in milliseconds.
  void SetWait(int milliseconds);
  // Closes without folding the journal into the file, so a damaged file is
  // left exactly as it was found.
  void CloseUntouched();

 private:
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

  explicit PrefsFile(sqlite3* db);
  static std::unique_ptr<PrefsFile> OpenWith(const std::string& path, int flags, int& rc, std::string& error);
  int Fail(std::string& error) const;
  int PrepareWith(bool standalone, std::string& error);
  void Close();

  sqlite3* db_;
  bool wal_ = false;
  Statement upsert_;
  Statement deleteAll_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
};

}  // namespace engine
