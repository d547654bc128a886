#include "HealedCopy.h"

#include <sqlite3.h>

#include <filesystem>
#include <set>
#include <system_error>

#include "DamagedFile.h"
#include "PrefsFile.h"
#include "SyncFolder.h"

namespace engine {
namespace {

std::string BuildingPath(const std::string& path) { return path + ".healing"; }
std::string CompletePath(const std::string& path) { return path + ".healed"; }

// Removes a copy that was cut short while being written, with its journal.
void RemoveUnfinished(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(BuildingPath(path) + suffix, ec);
}

}  // namespace

int HealedCopy::Build(const std::string& path, const std::map<std::string, StoredValue>& values, std::string& error) {
  RemoveUnfinished(path);
  int rc = SQLITE_OK;
  {
    std::unique_ptr<PrefsFile> copy = PrefsFile::Open(BuildingPath(path), rc, error);
    if (copy) rc = copy->PrepareStandalone(error);
    std::set<std::string> keys;
    for (const auto& entry : values) keys.insert(entry.first);
    if (rc == SQLITE_OK) rc = copy->Write(false, keys, values, error);
  }
  if (rc != SQLITE_OK) {
    RemoveUnfinished(path);
    return rc;
  }
  std::error_code ec;
  std::filesystem::rename(BuildingPath(path), CompletePath(path), ec);
  if (ec) {
    error = "cannot name the new file \"" + CompletePath(path) + "\": " + ec.message();
    RemoveUnfinished(path);
    return SQLITE_CANTOPEN;
  }
  SyncFolderOf(path);
  return SQLITE_OK;
}

bool HealedCopy::PutInPlace(const std::string& path, std::string& aside, std::string& error) {
  aside.clear();
  if (DamagedFile::Exists(path)) {
    aside = DamagedFile::MoveAside(path, error);
    if (aside.empty()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(CompletePath(path), path, ec);
  if (ec) {
    error = "cannot put the new file \"" + CompletePath(path) + "\" in place: " + ec.message();
    return false;
  }
  SyncFolderOf(path);
  return true;
}

bool HealedCopy::FinishCutShort(const std::string& path, std::string& aside, std::string& error) {
  RemoveUnfinished(path);
  std::error_code ec;
  if (!std::filesystem::exists(CompletePath(path), ec)) return false;
  PutInPlace(path, aside, error);
  return true;
}

}  // namespace engine
