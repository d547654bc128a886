#include "engine/prefs/Prefs.h"

#include <SDL.h>

#include "engine/core/RunService.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace engine {
namespace {

// The run's store (in memory until one is installed), closed when the run ends.
using RunPrefs = RunService<PreferenceStore, MemoryPreferenceStore>;
constexpr const char* kWhat = "the preference store";

}  // namespace

PreferenceStore& Prefs() { return RunPrefs::Get(kWhat); }

void InstallPrefs(std::unique_ptr<PreferenceStore> store) { RunPrefs::Install(std::move(store), kWhat); }

bool OpenPrefsFile(const std::string& path) {
  auto opened = SqlitePreferenceStore::Open(path);
  if (!opened.store) {
    InstallPrefs(std::make_unique<MemoryPreferenceStore>());
    Log::Error("Preferences file \"" + path + "\" cannot be opened (" + opened.error +
               "); this run keeps preferences in memory only");
    return false;
  }
  InstallPrefs(std::move(opened.store));
  Log::Info("Preferences: using \"" + path + "\"");
  return true;
}

std::string DefaultPrefsPath(const AppIdentity& identity) {
  if (identity.organisation.empty() || identity.application.empty()) {
    Log::Error("Preferences: the program's identity names no organisation and application, so there is no user data "
               "folder for them");
    return "";
  }
  char* folder = SDL_GetPrefPath(identity.organisation.c_str(), identity.application.c_str());
  if (!folder) {
    Log::Error(std::string("Preferences: no user data folder (") + SDL_GetError() + ")");
    return "";
  }
  std::string path = std::string(folder) + "prefs.sqlite";
  SDL_free(folder);
  return path;
}

}  // namespace engine
