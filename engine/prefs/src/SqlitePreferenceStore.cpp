#include "engine/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <limits>
#include <utility>
#include <variant>

#include "engine/core/Log.h"

namespace engine {
namespace {

// How long a write waits for another process holding the file (a second copy
// of the game) before it gives up and reports the failure, in milliseconds.
constexpr int kBusyTimeoutMs = 1000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT)";
constexpr const char* kSelect = "SELECT int_value, text_value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, int_value, text_value) VALUES (?1, ?2, ?3)";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// "the values of \"A\", \"B\" and 3 more" for an error line about a batch.
std::string DescribeBatch(const WriteBatch& batch) {
  constexpr size_t kNamed = 4;
  const auto& writes = batch.Writes();
  std::string text = "the values of ";
  for (size_t i = 0; i < writes.size() && i < kNamed; ++i) {
    if (i) text += ", ";
    text += "\"" + writes[i].key + "\"";
  }
  if (writes.size() > kNamed) text += " and " + std::to_string(writes.size() - kNamed) + " more";
  return text;
}

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

void SqlitePreferenceStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqlitePreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqlitePreferenceStore::SqlitePreferenceStore(Database db, std::string path)
    : db_(std::move(db)), path_(std::move(path)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Open(const std::string& path) {
  OpenResult result;
  auto fail = [&](int rc, std::string error) {
    result.failure = IsDamage(rc) ? OpenFailure::NotADatabase : OpenFailure::CannotOpen;
    result.error = std::move(error);
    return std::move(result);
  };
  if (path.empty()) return fail(SQLITE_CANTOPEN, "no path given");

  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Database db(raw);
  if (rc != SQLITE_OK) return fail(rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

  // Reading the journal mode is the first access to the file's contents, so a
  // file that is not a database is reported here.
  sqlite3_stmt* rawPragma = nullptr;
  rc = sqlite3_prepare_v2(db.get(), "PRAGMA journal_mode=WAL", -1, &rawPragma, nullptr);
  Statement pragma(rawPragma);
  if (rc == SQLITE_OK) rc = sqlite3_step(pragma.get());
  if (rc != SQLITE_ROW) return fail(rc, sqlite3_errmsg(db.get()));
  const unsigned char* modeText = sqlite3_column_text(pragma.get(), 0);
  std::string mode = modeText ? reinterpret_cast<const char*>(modeText) : "";
  pragma.reset();
  if (mode != "wal") {
    // Still durable with synchronous=FULL, only slower per write.
    Log::Warning("Preferences file \"" + path + "\" cannot use the WAL journal; using \"" + mode + "\"");
  }

  for (const char* sql : {"PRAGMA synchronous=FULL", kCreateTable}) {
    rc = sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db.get()));
  }

  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(std::move(db), path));
  std::string error;
  if (!store->Prepare(error)) return fail(SQLITE_ERROR, error);
  result.store = std::move(store);
  return result;
}

bool SqlitePreferenceStore::Prepare(std::string& error) {
  struct Entry {
    const char* sql;
    Statement* target;
  };
  for (Entry entry : {Entry{kSelect, &select_}, Entry{kUpsert, &upsert_}, Entry{kDeleteAll, &deleteAll_}}) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db_.get(), entry.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    entry.target->reset(raw);
    if (rc != SQLITE_OK) {
      error = std::string("unexpected table layout: ") + sqlite3_errmsg(db_.get());
      return false;
    }
  }
  return true;
}

bool SqlitePreferenceStore::Lookup(const std::string& key, bool& found) const {
  sqlite3_stmt* statement = select_.get();
  int rc = sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
    found = rc == SQLITE_ROW;
    return true;
  }
  Log::Error("Preferences: could not read \"" + key + "\" from \"" + path_ + "\": " + sqlite3_errmsg(db_.get()));
  ResetSelect();
  return false;
}

void SqlitePreferenceStore::ResetSelect() const {
  sqlite3_reset(select_.get());
  sqlite3_clear_bindings(select_.get());
}

int32_t SqlitePreferenceStore::GetInt(const std::string& key, int32_t defaultValue) const {
  bool found = false;
  if (!Lookup(key, found)) return defaultValue;
  int32_t value = defaultValue;
  if (found && sqlite3_column_type(select_.get(), 0) == SQLITE_INTEGER) {
    sqlite3_int64 stored = sqlite3_column_int64(select_.get(), 0);
    if (stored >= std::numeric_limits<int32_t>::min() && stored <= std::numeric_limits<int32_t>::max()) {
      value = static_cast<int32_t>(stored);
    }
  }
  ResetSelect();
  return value;
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  bool found = false;
  if (!Lookup(key, found)) return defaultValue;
  std::string value = defaultValue;
  if (found && sqlite3_column_type(select_.get(), 1) == SQLITE_TEXT) {
    const unsigned char* text = sqlite3_column_text(select_.get(), 1);
    int bytes = sqlite3_column_bytes(select_.get(), 1);
    value.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
  }
  ResetSelect();
  return value;
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const {
  bool found = false;
  if (!Lookup(key, found)) return false;
  ResetSelect();
  return found;
}

bool SqlitePreferenceStore::Upsert(const std::string& key, const int32_t* intValue, const std::string* textValue) {
  sqlite3_stmt* statement = upsert_.get();
  int rc = sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (rc == SQLITE_OK) rc = intValue ? sqlite3_bind_int64(statement, 2, *intValue) : sqlite3_bind_null(statement, 2);
  if (rc == SQLITE_OK) {
    rc = textValue ? sqlite3_bind_text(statement, 3, textValue->data(), static_cast<int>(textValue->size()),
                                       SQLITE_TRANSIENT)
                   : sqlite3_bind_null(statement, 3);
  }
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  bool ok = rc == SQLITE_DONE;
  if (!ok) {
    Log::Error("Preferences: could not store \"" + key + "\" in \"" + path_ + "\": " + sqlite3_errmsg(db_.get()));
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return ok;
}

bool SqlitePreferenceStore::SetInt(const std::string& key, int32_t value) { return Upsert(key, &value, nullptr); }

bool SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
  return Upsert(key, nullptr, &value);
}

bool SqlitePreferenceStore::Commit(const WriteBatch& batch) {
  if (batch.Empty()) return true;
  // IMMEDIATE takes the write lock up front, so a file held by another process
  // fails here, before any row is touched, rather than at COMMIT.
  int rc = sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    Log::Error("Preferences: could not store " + DescribeBatch(batch) + " in \"" + path_ + "\": " +
               sqlite3_errmsg(db_.get()));
    return false;
  }
  bool ok = true;
  for (const auto& write : batch.Writes()) {
    const int32_t* intValue = std::get_if<int32_t>(&write.value);
    const std::string* textValue = std::get_if<std::string>(&write.value);
    if (!Upsert(write.key, intValue, textValue)) {
      ok = false;
      break;
    }
  }
  if (ok) {
    rc = sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      Log::Error("Preferences: could not store " + DescribeBatch(batch) + " in \"" + path_ + "\": " +
                 sqlite3_errmsg(db_.get()));
      ok = false;
    }
  }
  // A failed statement or COMMIT can leave the transaction open; nothing of it may stay.
  if (!ok && !sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  return ok;
}

bool SqlitePreferenceStore::DeleteAll() {
  int rc = sqlite3_step(deleteAll_.get());
  bool ok = rc == SQLITE_DONE;
  if (!ok) Log::Error("Preferences: could not delete every key in \"" + path_ + "\": " + sqlite3_errmsg(db_.get()));
  sqlite3_reset(deleteAll_.get());
  return ok;
}

}  // namespace engine
