// SqlitePreferenceStore: the preference store kept in an SQLite file, one row
// per key.
//
// Contract: every row is read into memory when the file opens; reads never
// touch the disk. Every write is committed to the file before it returns, a
// batch in one transaction: the file holds all of it or none of it. A commit
// reaches the operating system at once (WAL journal, synchronous=NORMAL), so
// it survives the process being killed right after; the disk sync of the log
// runs on a background thread about a tenth of a second later, so a power
// loss costs at most the writes of that last moment and no frame waits on a
// sync (PrefsSyncer). A key holds either an integer or a text; a write
// replaces whatever the key held. Reading the other kind, or a row of a wrong
// type (a real number, bytes, an integer out of range: logged once by key at
// open), gives the caller's default.
//
// A store that heals: damage met at open or at a write (not a database, a
// malformed page, a failed integrity check, a `prefs` table of another layout,
// a view, a table without a unique key) gives one error line naming the file;
// the file is kept aside as "<path>.broken-<date>" (never overwritten), every
// row that could still be read is carried into a new file at the path, and
// the game goes on with those values. The new file is written whole under
// another name and takes the path only once complete (HealedCopy), so a kill
// at any moment of a heal loses no readable row; a file at the path that is
// empty or missing beside a copy set aside takes that copy's readable rows. A file that cannot be written
// (read-only, locked past its wait, disk full) keeps the session's values in
// memory: the write returns false, one error line says they will not be
// saved, and every later write tries again to save all of them.
//
// Keys and values only ever reach SQLite as bound parameters.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/StoredValue.h"

namespace engine {

class PrefsFile;
class PrefsSyncer;
struct PrefsReading;

class SqlitePreferenceStore : public PreferenceStore {
 public:
  // Why Open gave no store.
  enum class OpenFailure {
    None,
    CannotOpen,  // missing folder, no permission, locked, I/O error: the file, if any, is left as it was
  };

  struct OpenResult {
    std::unique_ptr<SqlitePreferenceStore> store;  // null when Open failed
    OpenFailure failure = OpenFailure::None;
    std::string error;  // what went wrong, e.g. "unable to open database file"
  };

  // Opens or creates the preferences file at `path` and reads every value in
  // it, healing a damaged file as the contract says.
  static OpenResult Open(const std::string& path);

  // Tries once more to save what the file still lacks.
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
  bool SetInt(const std::string& key, int32_t value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  bool SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  bool Commit(const WriteBatch& batch) override;
  bool CommitOrDiscard(const WriteBatch& batch) override;
  bool DeleteAll() override;
#ifdef __EMSCRIPTEN__
  uint64_t LastCommit() const override { return lastCommit_; }
  bool Kept(uint64_t commit) const override;
#endif

  // The file this store writes to.
  const std::string& Path() const { return path_; }
  // True when the file holds every value of this session.
  bool AllSaved() const { return unsaved_.empty() && !unsavedDeleteAll_; }
  // Background disk syncs finished since the file was opened or last started afresh.
  int DiskSyncs() const;

 private:
  explicit SqlitePreferenceStore(std::string path);
  // Stores what the file lacks; true when it now holds every value.
  bool Save();
  // Makes sure file_ can take a write, reopening or starting afresh as needed.
  int ReadyFile(std::string& error);
  // Sets the damaged file aside and writes every value into a new one.
  bool Heal(const std::string& damage);
  // Writes every value into a new file and only then puts it in the damaged one's place.
  int StartFresh(std::string& outcome);
  // An empty or missing file with a copy set aside: that copy's readable rows
  // go into `reading`; the copy's name, or "" when there is nothing to carry.
  static std::string RecoverSetAside(const std::string& path, PrefsReading& reading);
  bool NotSaved(const std::string& reason);
  // Hands the disk sync of what was just committed to the syncer thread.
  void Committed();
  // Stops the syncer before file_ changes; `lastSync` false for a file set aside.
  void StopSyncer(bool lastSync);
  // Logs once per key that a read asked for the other kind of value.
  void NoteKindMismatch(const std::string& key, const char* wanted, const char* held) const;

  std::string path_;
  std::unique_ptr<PrefsFile> file_;
  std::unique_ptr<PrefsSyncer> syncer_;  // declared after file_: stopped before it closes
  // Every value of the session, saved or not.
  std::map<std::string, StoredValue> values_;
  std::set<std::string> unsaved_;  // keys whose value the file lacks
  bool unsavedDeleteAll_ = false;  // the file still holds rows removed by DeleteAll
  bool needsFreshFile_ = false;    // the file at the path is damaged: the next save starts a new one
  bool toldNotSaved_ = false;      // the "will not be saved" line was logged for this stretch
  bool toldSyncFailed_ = false;    // a failed background sync was logged
  mutable std::set<std::string> toldMismatch_;
  uint64_t lastCommit_ = 0;  // the browser's number of the latest commit (web build)
};

}  // namespace engine
