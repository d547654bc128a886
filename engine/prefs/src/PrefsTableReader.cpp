#include "PrefsTableReader.h"

#include <sqlite3.h>

#include <limits>
#include <memory>
#include <vector>

namespace engine {
namespace {

struct Finalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// Rounds of "skip past the damage, read on" before the scan gives up.
constexpr int kMaxResumes = 10000;

Statement Prepare(sqlite3* db, const std::string& sql, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
  return Statement(raw);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  int bytes = sqlite3_column_bytes(statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes)) : std::string();
}

// `text` on one line and at most 160 characters, for a log line.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  if (text.size() > 160) text = text.substr(0, 157) + "...";
  return text;
}

// The value of a row from its integer column and its text column (either may
// be absent from another layout's table and then reads as NULL).
StoredValue Decode(sqlite3_stmt* statement, int intColumn, int textColumn) {
  int intType = sqlite3_column_type(statement, intColumn);
  int textType = sqlite3_column_type(statement, textColumn);
  if (intType != SQLITE_NULL && textType != SQLITE_NULL) return WrongType{"both an integer and a text"};
  if (intType == SQLITE_NULL && textType == SQLITE_NULL) return WrongType{"no value"};
  int column = intType != SQLITE_NULL ? intColumn : textColumn;
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
      sqlite3_int64 value = sqlite3_column_int64(statement, column);
      if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        return WrongType{"the integer " + std::to_string(value) + ", out of range"};
      }
      return static_cast<int32_t>(value);
    }
    case SQLITE_TEXT:
      return ColumnText(statement, column);
    case SQLITE_FLOAT:
      return WrongType{"a real number"};
    default:
      return WrongType{"bytes"};
  }
}

// The names of the columns of `prefs`, lower-cased, in order.
std::vector<std::string> Columns(sqlite3* db, int& rc) {
  std::vector<std::string> names;
  Statement info = Prepare(db, "SELECT lower(name) FROM pragma_table_info('prefs')", rc);
  if (rc != SQLITE_OK) return names;
  while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) names.push_back(ColumnText(info.get(), 0));
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  return names;
}

// True when `prefs` has a unique index on `key` alone (its primary key is one).
bool HasUniqueKey(sqlite3* db, int& rc) {
  Statement unique = Prepare(db,
                             "SELECT 1 FROM pragma_index_list('prefs') AS il"
                             " WHERE il.\"unique\" = 1 AND il.partial = 0"
                             " AND (SELECT count(*) FROM pragma_index_info(il.name)) = 1"
                             " AND (SELECT lower(name) FROM pragma_index_info(il.name)) = 'key'",
                             rc);
  if (rc != SQLITE_OK) return false;
  rc = sqlite3_step(unique.get());
  bool found = rc == SQLITE_ROW;
  if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
  return found;
}

// The kind of the `prefs` object ("table", "view"), "" when there is none.
int ReadKind(sqlite3* db, std::string& type) {
  int rc = SQLITE_OK;
  Statement kind = Prepare(db,
                           "SELECT type FROM sqlite_schema WHERE lower(name) = 'prefs'"
                           " AND type IN ('table', 'view')",
                           rc);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(kind.get());
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return rc;
  type = rc == SQLITE_ROW ? ColumnText(kind.get(), 0) : "";
  return SQLITE_OK;
}

bool Has(const std::vector<std::string>& columns, const std::string& name) {
  for (const auto& column : columns) {
    if (column == name) return true;
  }
  return false;
}

// Reads rows into `reading`. A failure that is not damage is recorded as the
// reading's failure; damage as its damage (when none was named yet).
class RowScanner {
 public:
  RowScanner(sqlite3* db, PrefsReading& reading, std::string select)
      : db_(db), reading_(reading), select_(std::move(select)) {}

  // Reads the table in rowid order, skipping past stretches it cannot read.
  // False when the table has no rowid (a view, a table without one).
  bool ScanByRowid() {
    int rc = SQLITE_OK;
    Statement scan = Prepare(db_, "SELECT rowid, " + select_ + " WHERE rowid >= ?1 ORDER BY rowid", rc);
    if (rc != SQLITE_OK) return false;
    Statement probe = Prepare(db_, "SELECT rowid FROM prefs WHERE rowid >= ?1 ORDER BY rowid LIMIT 1", rc);
    if (rc != SQLITE_OK) return false;

    sqlite3_int64 from = std::numeric_limits<sqlite3_int64>::min();
    for (int round = 0; round < kMaxResumes; ++round) {
      sqlite3_reset(scan.get());
      sqlite3_bind_int64(scan.get(), 1, from);
      while ((rc = sqlite3_step(scan.get())) == SQLITE_ROW) {
        sqlite3_int64 rowid = sqlite3_column_int64(scan.get(), 0);
        Take(scan.get(), 1);
        if (rowid == std::numeric_limits<sqlite3_int64>::max()) return true;
        from = rowid + 1;
      }
      if (rc == SQLITE_DONE) return true;
      if (!NoteFailure(rc)) return true;
      // Find the first rowid past `from` where reading works again: widen the
      // step until a seek succeeds, then narrow back to its first such rowid.
      auto seekWorks = [&](sqlite3_int64 at, bool& atEnd) {
        sqlite3_reset(probe.get());
        sqlite3_bind_int64(probe.get(), 1, at);
        int probeRc = sqlite3_step(probe.get());
        atEnd = probeRc == SQLITE_DONE;
        return probeRc == SQLITE_ROW || probeRc == SQLITE_DONE;
      };
      bool atEnd = false;
      sqlite3_int64 failed = from;
      sqlite3_int64 works = 0;
      bool found = false;
      for (sqlite3_uint64 step = 1; step != 0; step <<= 1) {
        // Unsigned: from the lowest rowid the room up to the highest does not fit a signed number.
        const sqlite3_uint64 room = static_cast<sqlite3_uint64>(std::numeric_limits<sqlite3_int64>::max()) -
                                    static_cast<sqlite3_uint64>(from);
        sqlite3_int64 at = step > room ? std::numeric_limits<sqlite3_int64>::max()
                                       : static_cast<sqlite3_int64>(static_cast<sqlite3_uint64>(from) + step);
        if (seekWorks(at, atEnd)) {
          works = at;
          found = true;
          break;
        }
        failed = at;
        if (at == std::numeric_limits<sqlite3_int64>::max()) break;
      }
      if (!found) return true;
      while (works - failed > 1) {
        sqlite3_int64 middle = failed + (works - failed) / 2;
        bool middleAtEnd = false;
        if (seekWorks(middle, middleAtEnd)) {
          works = middle;
        } else {
          failed = middle;
        }
      }
      seekWorks(works, atEnd);
      if (atEnd) return true;
      from = works;
    }
    return true;
  }

  // Reads the rows in the order the table gives them, up to the first failure.
  void ScanPlain() {
    int rc = SQLITE_OK;
    Statement scan = Prepare(db_, "SELECT " + select_, rc);
    if (rc != SQLITE_OK) {
      NoteFailure(rc);
      return;
    }
    while ((rc = sqlite3_step(scan.get())) == SQLITE_ROW) Take(scan.get(), 0);
    if (rc != SQLITE_DONE) NoteFailure(rc);
  }

 private:
  // Stores the row whose key is at `first` and whose two value columns follow.
  void Take(sqlite3_stmt* statement, int first) {
    if (sqlite3_column_type(statement, first) == SQLITE_NULL) return;
    reading_.values[ColumnText(statement, first)] = Decode(statement, first + 1, first + 2);
  }

  // Records a failed step; true when it was damage (the scan may go on past it).
  bool NoteFailure(int rc) {
    if (!IsDamageCode(rc)) {
      reading_.failure = rc;
      reading_.failureMessage = sqlite3_errmsg(db_);
      return false;
    }
    if (reading_.damage.empty()) reading_.damage = sqlite3_errmsg(db_);
    return true;
  }

  sqlite3* db_;
  PrefsReading& reading_;
  std::string select_;
};

}  // namespace

bool IsDamageCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

PrefsReading PrefsTableReader::Read(sqlite3* db) {
  PrefsReading reading;
  auto failed = [&](int rc) {
    if (IsDamageCode(rc)) {
      if (reading.damage.empty()) reading.damage = sqlite3_errmsg(db);
    } else {
      reading.failure = rc;
      reading.failureMessage = sqlite3_errmsg(db);
    }
    return reading;
  };

  // The first look at the file's contents: a file that is not a database, or
  // one shorter than its header says, fails here. Past damage, the schema is
  // read leniently so that the rows left can still be scanned.
  std::string type;
  int rc = ReadKind(db, type);
  if (IsDamageCode(rc)) {
    reading.damage = sqlite3_errmsg(db);
    sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    rc = ReadKind(db, type);
  }
  if (rc != SQLITE_OK) return failed(rc);

  Statement check = Prepare(db, "PRAGMA quick_check", rc);
  if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
  if (rc == SQLITE_ROW) {
    std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok" && reading.damage.empty()) reading.damage = "the integrity check says: " + OneLine(verdict);
  } else if (IsDamageCode(rc)) {
    if (reading.damage.empty()) reading.damage = sqlite3_errmsg(db);
  } else {
    return failed(rc);
  }
  check.reset();
  if (!reading.damage.empty()) sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);

  if (type.empty()) {
    reading.tableMissing = true;
    return reading;
  }

  std::vector<std::string> columns = Columns(db, rc);
  if (rc != SQLITE_OK) return failed(rc);
  bool ours = columns == std::vector<std::string>{"key", "int_value", "text_value"};
  if (reading.damage.empty()) {
    if (type == "view") {
      reading.damage = "its prefs table is a view";
    } else if (!ours) {
      std::string list;
      for (const auto& column : columns) list += (list.empty() ? "" : ", ") + column;
      reading.damage = "its prefs table has other columns (" + list + ")";
    } else {
      bool unique = HasUniqueKey(db, rc);
      if (rc != SQLITE_OK) return failed(rc);
      if (!unique) reading.damage = "its prefs table has no unique key";
    }
  }

  // Another layout gives what it can: its key column and an integer, text or
  // value column. Only fixed column names are ever put into the SQL.
  if (!Has(columns, "key")) return reading;
  std::string intColumn = Has(columns, "int_value") ? "\"int_value\"" : Has(columns, "value") ? "\"value\"" : "NULL";
  std::string textColumn = Has(columns, "text_value") ? "\"text_value\"" : "NULL";
  RowScanner scanner(db, reading, "\"key\", " + intColumn + ", " + textColumn + " FROM prefs");
  if (type != "table" || !scanner.ScanByRowid()) scanner.ScanPlain();
  return reading;
}

}  // namespace engine
