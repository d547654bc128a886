// SqlitePreferenceStore: the preference store kept in an SQLite file, one row
// per key.
//
// Contract: every open sets the WAL journal and synchronous=FULL, so each Set*
// is on disk before it returns. Commit writes its batch in one SQLite
// transaction: the file holds all of it or none of it. A key holds either an integer or a text; a
// write replaces whatever the key held, of either kind. Reading the other kind
// returns the caller's default. A failed read logs an error naming the key and
// returns the default; a failed write logs an error naming the key, stores
// nothing and returns false. Keys and values only ever reach SQLite as bound
// parameters.
#pragma once

#include <memory>
#include <string>

#include "engine/prefs/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferenceStore : public PreferenceStore {
 public:
  // Why Open gave no store.
  enum class OpenFailure {
    None,
    CannotOpen,    // missing folder, no permission, I/O error: the file, if any, may be fine
    NotADatabase,  // the file exists but is not (or no longer) an SQLite database
  };

  struct OpenResult {
    std::unique_ptr<SqlitePreferenceStore> store;  // null when Open failed
    OpenFailure failure = OpenFailure::None;
    std::string error;  // what went wrong, e.g. "file is not a database"
  };

  // Opens or creates the preferences file at `path` and makes sure its table exists.
  static OpenResult Open(const std::string& path);

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
  bool SetInt(const std::string& key, int32_t value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  bool SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  bool Commit(const WriteBatch& batch) override;
  bool DeleteAll() override;

  // The file this store writes to.
  const std::string& Path() const { return path_; }

 private:
  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  SqlitePreferenceStore(Database db, std::string path);
  // Prepares every statement; false with `error` set if the file's table is not ours.
  bool Prepare(std::string& error);
  // Looks `key` up; the row (if any) is left on select_ until ResetSelect.
  // Returns true with `found` set, or false after logging a read failure.
  bool Lookup(const std::string& key, bool& found) const;
  void ResetSelect() const;
  // Runs upsert_ with the key and one of the two values bound.
  bool Upsert(const std::string& key, const int32_t* intValue, const std::string* textValue);

  // Declared first so that it is closed after every statement is finalized.
  Database db_;
  std::string path_;
  Statement select_;
  Statement upsert_;
  Statement deleteAll_;
};

}  // namespace engine
