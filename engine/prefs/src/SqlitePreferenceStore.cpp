#include "engine/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <optional>
#include <utility>

#include "DamagedFile.h"
#include "HealedCopy.h"
#include "PrefsFile.h"
#include "PrefsSyncer.h"
#include "PrefsTableReader.h"
#include "engine/core/Log.h"
#include "engine/prefs/BrowserSaves.h"

namespace engine {
namespace {

// Entries of the wrong type stay in the map but are not counted: three entries with one WrongType
// give 2.
size_t CountReadable(const std::map<std::string, StoredValue>& values) {
  size_t count = 0;
  for (const auto& entry : values) {
    if (!std::holds_alternative<WrongType>(entry.second)) ++count;
  }
  return count;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::string path) : path_(std::move(path)) {}

// Last chance to save: the lock wait is raised first because NotSaved may have set it to 0. The
// syncer stops last, since Save can start one through Committed.
SqlitePreferenceStore::~SqlitePreferenceStore() {
  if (!AllSaved()) {
    if (file_) file_->SetWait(PrefsFile::kOpenWaitMs);
    Save();
  }
  StopSyncer(true);
}

void SqlitePreferenceStore::Committed() {
#ifdef __EMSCRIPTEN__
  lastCommit_ = BrowserSaves::Commit();
#endif
  if (!file_->Wal()) return;
  if (!syncer_) syncer_ = std::make_unique<PrefsSyncer>(path_);
  syncer_->Poke();
}

#ifdef __EMSCRIPTEN__
bool SqlitePreferenceStore::Kept(uint64_t commit) const { return BrowserSaves::IsKept(commit); }
#endif

int SqlitePreferenceStore::DiskSyncs() const { return syncer_ ? syncer_->Syncs() : 0; }

void SqlitePreferenceStore::StopSyncer(bool lastSync) {
  if (!syncer_) return;
  if (!lastSync) syncer_->Abandon();
  syncer_.reset();
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Open(const std::string& path) {
  OpenResult result;
  auto fail = [&](std::string error) {
    result.failure = OpenFailure::CannotOpen;
    result.error = std::move(error);
    return std::move(result);
  };
  if (path.empty()) return fail("no path given");

  int rc = SQLITE_OK;
  std::string error;
  std::string aside;
  if (HealedCopy::FinishCutShort(path, aside, error)) {
    if (error.empty()) {
      Log::Warning("Preferences file \"" + path + "\": finished healing it, which was cut short" +
                   (aside.empty() ? std::string() : "; kept the damaged file as \"" + aside + "\""));
    } else {
      Log::Error("Preferences file \"" + path + "\": could not finish healing it, which was cut short (" + error + ")");
    }
  }
  std::unique_ptr<PrefsFile> file = PrefsFile::Open(path, rc, error);
  if (!file) return fail(error);
  PrefsReading reading = file->Read();
  if (reading.failure != SQLITE_OK) return fail(reading.failureMessage);
  const std::string recoveredFrom = reading.damage.empty() && reading.values.empty() ? RecoverSetAside(path, reading) : "";

  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path));
  store->values_ = std::move(reading.values);
  for (const auto& [key, value] : store->values_) {
    if (const WrongType* wrong = std::get_if<WrongType>(&value)) {
      Log::Warning("Preferences: \"" + key + "\" in \"" + path + "\" holds " + wrong->what +
                   ", not an integer or a text; it reads as the default");
    }
  }
  store->file_ = std::move(file);
  if (!reading.damage.empty()) {
    store->Heal(reading.damage);
  } else {
    rc = store->file_->Prepare(error);
    if (IsDamageCode(rc)) {
      store->Heal(error);
    } else if (rc == SQLITE_OK) {
      store->file_->SetWait(PrefsFile::kWriteWaitMs);
    }
    // Any other failure (read-only, locked): the values are read, and the
    // first write says that it cannot save them.
  }
  if (!recoveredFrom.empty()) {
    for (const auto& entry : store->values_) store->unsaved_.insert(entry.first);
    const bool saved = store->Save();
    Log::Warning("Preferences file \"" + path + "\" was empty or missing; carried the " +
                 std::to_string(CountReadable(store->values_)) + " values that could be read from the copy set aside as \"" +
                 recoveredFrom + "\"" + (saved ? "" : ", kept in memory for now"));
  }
  result.store = std::move(store);
  return result;
}

bool SqlitePreferenceStore::Save() {
  // Checked before the early return, so a sync failure is reported even when nothing is waiting to
  // be saved; it is logged once per store.
  if (syncer_ && !toldSyncFailed_) {
    std::string failure = syncer_->TakeFailure();
    if (!failure.empty()) {
      toldSyncFailed_ = true;
      Log::Warning("Preferences file \"" + path_ + "\" could not be synced to the disk (" + failure +
                   "); the latest changes may not survive a power loss");
    }
  }
  if (AllSaved()) return true;
  std::string error;
  int rc = ReadyFile(error);
  // ReadyFile may have replaced file_, so the write must come after it.
  if (rc == SQLITE_OK) rc = file_->Write(unsavedDeleteAll_, unsaved_, values_, error);
  if (IsDamageCode(rc)) return Heal(error);
  if (rc != SQLITE_OK) return NotSaved(error);

  Committed();
  unsaved_.clear();
  unsavedDeleteAll_ = false;
  // Restores the wait that NotSaved drops to 0 after a failure.
  file_->SetWait(PrefsFile::kWriteWaitMs);
  if (toldNotSaved_) {
    toldNotSaved_ = false;
    Log::Info("Preferences file \"" + path_ + "\" can be written again; this session's values are saved");
  }
  return true;
}

int SqlitePreferenceStore::ReadyFile(std::string& error) {
  int rc = SQLITE_OK;
  if (needsFreshFile_) {
    std::string outcome;
    rc = StartFresh(outcome);
    if (rc != SQLITE_OK) {
      error = outcome;
      return rc;
    }
    if (!outcome.empty()) Log::Info("Preferences file \"" + path_ + "\": " + outcome);
  }
  if (file_ && file_->Writable() && file_->Prepared()) return SQLITE_OK;
  if (!file_ || !file_->Writable()) {
    // A file opened read-only stays so: try a new connection, which sees a
    // permission that has been given back since.
    std::unique_ptr<PrefsFile> reopened = PrefsFile::Open(path_, rc, error);
    if (!reopened) return rc;
    if (!reopened->Writable()) {
      error = "the file is read-only";
      return SQLITE_READONLY;
    }
    StopSyncer(true);
    file_ = std::move(reopened);
  }
  return file_->Prepare(error);
}

bool SqlitePreferenceStore::Heal(const std::string& damage) {
  // Closed without folding its journal in, so the copy set aside is the file as found.
  StopSyncer(false);
  if (file_) file_->CloseUntouched();
  file_.reset();
  needsFreshFile_ = true;
  for (const auto& entry : values_) unsaved_.insert(entry.first);
  unsavedDeleteAll_ = true;

  std::string message = "Preferences file \"" + path_ + "\" is damaged (" + damage + "); ";
  std::string outcome;
  const int rc = StartFresh(outcome);
  message += outcome;
  if (rc != SQLITE_OK) {
    message += "; this session's values are kept in memory and saved at the next change that can be";
    Log::Error(message);
    toldNotSaved_ = true;
    return false;
  }
  toldNotSaved_ = false;
  Log::Error(message + (outcome.empty() ? "" : " and ") + "started a new file with the " +
             std::to_string(CountReadable(values_)) + " values it could still read");
  return AllSaved();
}

int SqlitePreferenceStore::StartFresh(std::string& outcome) {
  StopSyncer(false);
  if (file_) file_->CloseUntouched();
  file_.reset();
  // The new file is written whole under another name first: until it takes
  // the path, the damaged file stays there as it was.
  std::string error;
  int rc = HealedCopy::Build(path_, values_, error);
  if (rc != SQLITE_OK) {
    outcome = "could not write a new file (" + error + ")";
    return rc;
  }
  std::string aside;
  if (!HealedCopy::PutInPlace(path_, aside, error)) {
    outcome = "could not move it aside (" + error + ")";
    return SQLITE_CANTOPEN;
  }
  // The file at the path now holds every value: nothing is left to save.
  needsFreshFile_ = false;
  unsaved_.clear();
  unsavedDeleteAll_ = false;
  outcome = aside.empty() ? "" : "kept it as \"" + aside + "\"";
  file_ = PrefsFile::Open(path_, rc, error);
  if (file_) rc = file_->Prepare(error);
  if (rc != SQLITE_OK) {
    // Reopened at the next write, which then says whether it can save.
    file_.reset();
    return SQLITE_OK;
  }
  file_->SetWait(PrefsFile::kWriteWaitMs);
  return SQLITE_OK;
}

std::string SqlitePreferenceStore::RecoverSetAside(const std::string& path, PrefsReading& reading) {
  const std::string aside = DamagedFile::Newest(path);
  if (aside.empty()) return "";
  int rc = SQLITE_OK;
  std::string error;
  std::unique_ptr<PrefsFile> copy = PrefsFile::OpenToRead(aside, rc, error);
  if (!copy) return "";
  PrefsReading found = copy->Read();
  copy->CloseUntouched();
  if (found.failure != SQLITE_OK || found.values.empty()) return "";
  reading.values = std::move(found.values);
  return aside;
}

// Logs the first failure only; a successful save resets the flag, so a later outage is reported
// again.
bool SqlitePreferenceStore::NotSaved(const std::string& reason) {
  if (!toldNotSaved_) {
    toldNotSaved_ = true;
    Log::Error("Preferences file \"" + path_ + "\" cannot be written (" + reason +
               "); this session's changes are kept in memory and will not be saved unless a later change "
               "finds it writable");
  }
  // Later tries do not wait for a lock: the frame must not stall on each one.
  if (file_) file_->SetWait(0);
  return false;
}

void SqlitePreferenceStore::NoteKindMismatch(const std::string& key, const char* wanted, const char* held) const {
  // insert reports false for a key already present, which limits the warning to one per key until
  // DeleteAll.
  if (!toldMismatch_.insert(key).second) return;
  Log::Warning("Preferences: \"" + key + "\" holds " + held + ", read as " + wanted + "; it reads as the default");
}

// No conversion is made: a key holding the text "5" returns defaultValue, not 5. A WrongType entry
// gets no warning here because Open already logged it.
int32_t SqlitePreferenceStore::GetInt(const std::string& key, int32_t defaultValue) const {
  auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  if (const int32_t* value = std::get_if<int32_t>(&found->second)) return *value;
  if (std::holds_alternative<std::string>(found->second)) NoteKindMismatch(key, "an integer", "a text");
  return defaultValue;
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  if (const std::string* value = std::get_if<std::string>(&found->second)) return *value;
  if (std::holds_alternative<int32_t>(found->second)) NoteKindMismatch(key, "a text", "an integer");
  return defaultValue;
}

// Also true for a WrongType entry, though both getters return the default for it.
bool SqlitePreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

// The new value is readable at once even when this returns false, and it replaces a text held
// under the same key.
bool SqlitePreferenceStore::SetInt(const std::string& key, int32_t value) {
  values_[key] = value;
  unsaved_.insert(key);
  return Save();
}

bool SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  unsaved_.insert(key);
  return Save();
}

// Writes apply in order, so the last one to a repeated key wins. An empty batch returns true
// without retrying earlier unsaved changes.
bool SqlitePreferenceStore::Commit(const WriteBatch& batch) {
  if (batch.Empty()) return true;
  for (const auto& write : batch.Writes()) {
    std::visit([&](const auto& value) { values_[write.key] = value; }, write.value);
    unsaved_.insert(write.key);
  }
  // Every unsaved key goes in the one transaction, so a batch that could not
  // be saved earlier is still saved whole.
  return Save();
}

bool SqlitePreferenceStore::CommitOrDiscard(const WriteBatch& batch) {
  // What the batch replaces, put back when it cannot be saved.
  std::map<std::string, std::optional<StoredValue>> before;
  for (const auto& write : batch.Writes()) {
    if (before.count(write.key)) continue;
    auto found = values_.find(write.key);
    before[write.key] = found == values_.end() ? std::nullopt : std::optional<StoredValue>(found->second);
  }
  if (Commit(batch)) return true;
  // The keys stay marked unsaved: a later save writes the old values again,
  // which the file already holds (or skips a key that has none).
  for (auto& [key, value] : before) {
    if (value) {
      values_[key] = std::move(*value);
    } else {
      values_.erase(key);
    }
  }
  return false;
}

bool SqlitePreferenceStore::DeleteAll() {
  values_.clear();
  // The pending keys no longer have values; the flag below carries the deletion, and keys set
  // after a failed save join it in the next write.
  unsaved_.clear();
  toldMismatch_.clear();
  unsavedDeleteAll_ = true;
  return Save();
}

}  // namespace engine
