#include "PrefsFile.h"

#include <sqlite3.h>

#include <utility>
#include <variant>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT)";
// REPLACE drops the old row of the same key, so a key that changes from text to integer keeps
// nothing of its former value.
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, int_value, text_value) VALUES (?1, ?2, ?3)";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

}  // namespace

void PrefsFile::Finalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PrefsFile::PrefsFile(sqlite3* db) : db_(db) {}

PrefsFile::~PrefsFile() { Close(); }

std::unique_ptr<PrefsFile> PrefsFile::Open(const std::string& path, int& rc, std::string& error) {
  return OpenWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, rc, error);
}

std::unique_ptr<PrefsFile> PrefsFile::OpenToRead(const std::string& path, int& rc, std::string& error) {
  return OpenWith(path, SQLITE_OPEN_READONLY, rc, error);
}

std::unique_ptr<PrefsFile> PrefsFile::OpenWith(const std::string& path, int flags, int& rc, std::string& error) {
  sqlite3* db = nullptr;
  rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kOpenWaitMs);
  return std::unique_ptr<PrefsFile>(new PrefsFile(db));
}

// Statements are finalized before the connection, since sqlite3_close_v2 would otherwise keep it
// alive until the last one is gone. Clearing db_ lets the destructor call this again after
// CloseUntouched.
void PrefsFile::Close() {
  upsert_.reset();
  deleteAll_.reset();
  begin_.reset();
  commit_.reset();
  rollback_.reset();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void PrefsFile::CloseUntouched() {
  if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  Close();
}

PrefsReading PrefsFile::Read() const { return PrefsTableReader::Read(db_); }

bool PrefsFile::Writable() const { return sqlite3_db_readonly(db_, "main") == 0; }

void PrefsFile::SetWait(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

// Reports the connection's most recent error, so call it before any other SQLite call on db_ can
// replace that error.
int PrefsFile::Fail(std::string& error) const {
  error = sqlite3_errmsg(db_);
  return sqlite3_extended_errcode(db_);
}

int PrefsFile::Prepare(std::string& error) {
#ifdef __EMSCRIPTEN__
  // The browser's storage keeps whole files, copied between commits: one file
  // without a log, so every copy it keeps is the file as some commit left it.
  return PrepareWith(true, error);
#else
  return PrepareWith(false, error);
#endif
}

int PrefsFile::PrepareStandalone(std::string& error) { return PrepareWith(true, error); }

int PrefsFile::PrepareWith(bool standalone, std::string& error) {
  if (!Writable()) {
    error = "the file is read-only";
    return SQLITE_READONLY;
  }
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db_, standalone ? "PRAGMA journal_mode=DELETE" : "PRAGMA journal_mode=WAL", -1, &raw,
                              nullptr);
  Statement pragma(raw);
  if (rc == SQLITE_OK) rc = sqlite3_step(pragma.get());
  if (rc != SQLITE_ROW) return Fail(error);
  const unsigned char* modeText = sqlite3_column_text(pragma.get(), 0);
  std::string mode = modeText ? reinterpret_cast<const char*>(modeText) : "";
  pragma.reset();
  wal_ = mode == "wal";
  if (standalone) {
    if (wal_) {
      error = "the copy kept a write-ahead log";
      return SQLITE_CANTOPEN;
    }
  } else if (wal_) {
    // A commit reaches the operating system at once and survives the process
    // being killed; the disk sync is left to the syncer's checkpoints.
    sqlite3_wal_autocheckpoint(db_, 0);
  } else {
    // Every commit syncs, as slow as that is.
    Log::Warning(std::string("Preferences file \"") + sqlite3_db_filename(db_, "main") +
                 "\" cannot use the WAL journal; using \"" + mode + "\", which syncs at every write");
  }
  for (const char* sql : {wal_ ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", kCreateTable}) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return Fail(error);
  }

  struct Entry {
    const char* sql;
    Statement* target;
  };
  // IMMEDIATE takes the write lock up front, so a file held by another process
  // fails there, before any row is touched, rather than at COMMIT.
  for (Entry entry : {Entry{kUpsert, &upsert_}, Entry{kDeleteAll, &deleteAll_}, Entry{"BEGIN IMMEDIATE", &begin_},
                      Entry{"COMMIT", &commit_}, Entry{"ROLLBACK", &rollback_}}) {
    raw = nullptr;
    rc = sqlite3_prepare_v3(db_, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    entry.target->reset(raw);
    if (rc != SQLITE_OK) {
      int code = Fail(error);
      upsert_.reset();
      return code;
    }
  }
  return SQLITE_OK;
}

int PrefsFile::Write(bool deleteAll, const std::set<std::string>& keys,
                     const std::map<std::string, StoredValue>& values, std::string& error) {
  auto run = [&](sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    // The reset makes the statement ready for its next use and ends its hold on the database. The
    // step's error stays on the connection for Fail.
    sqlite3_reset(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
  };
  if (!run(begin_.get())) return Fail(error);

  bool ok = !deleteAll || run(deleteAll_.get());
  for (auto key = keys.begin(); ok && key != keys.end(); ++key) {
    auto found = values.find(*key);
    // After deleteAll a skipped key ends up with no row at all, as its old one is already gone.
    if (found == values.end() || std::holds_alternative<WrongType>(found->second)) continue;
    sqlite3_stmt* statement = upsert_.get();
    // SQLITE_STATIC makes SQLite use the caller's bytes without a copy. The key and text outlive
    // the step, and the bindings are cleared before the next key.
    int rc = sqlite3_bind_text(statement, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
    if (const int32_t* number = std::get_if<int32_t>(&found->second)) {
      if (rc == SQLITE_OK) rc = sqlite3_bind_int64(statement, 2, *number);
      // Exactly one value column may be filled: the integer 7 is stored as (key, 7, NULL). The
      // table reader rejects a row with both set.
      if (rc == SQLITE_OK) rc = sqlite3_bind_null(statement, 3);
    } else {
      const std::string& text = std::get<std::string>(found->second);
      if (rc == SQLITE_OK) rc = sqlite3_bind_null(statement, 2);
      if (rc == SQLITE_OK) rc = sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    ok = rc == SQLITE_OK && run(statement);
    sqlite3_clear_bindings(statement);
  }
  if (ok) ok = run(commit_.get());
  if (ok) return SQLITE_OK;

  // The code is taken before the rollback, which would overwrite the connection's error.
  int code = Fail(error);
  // A failed statement or COMMIT can leave the transaction open; nothing of it may stay.
  if (!sqlite3_get_autocommit(db_)) run(rollback_.get());
  return code;
}

}  // namespace engine
