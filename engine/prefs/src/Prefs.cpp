#include "engine/prefs/Prefs.h"

#include <SDL.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace engine {
namespace {

std::unique_ptr<PreferenceStore>& Installed() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}

std::string LocalTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// A name beside `path` that no file has yet: "<path>.broken-<YYYYMMDD-HHMMSS>",
// with "-2", "-3", ... appended when that is taken.
std::string AsideName(const std::string& path) {
  std::string base = path + ".broken-" + LocalTimestamp();
  std::string candidate = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(candidate, ec) || std::filesystem::exists(candidate + "-wal", ec); ++n) {
    candidate = base + "-" + std::to_string(n);
  }
  return candidate;
}

// Moves the damaged file and its journal side files to `aside`. Only the main
// file's move can fail the operation: a journal left behind would otherwise be
// replayed into the new file, so its failure is reported too.
bool MoveAside(const std::string& path, const std::string& aside, std::string& error) {
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    std::string side = path + suffix;
    if (!std::filesystem::exists(side, ec)) continue;
    std::filesystem::rename(side, aside + suffix, ec);
    if (ec) {
      error = "moved the file but not its journal \"" + side + "\": " + ec.message();
      return false;
    }
  }
  return true;
}

}  // namespace

PreferenceStore& Prefs() {
  auto& store = Installed();
  if (!store) store = std::make_unique<MemoryPreferenceStore>();
  return *store;
}

void InstallPrefs(std::unique_ptr<PreferenceStore> store) {
  Installed() = store ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
}

bool OpenPrefsFile(const std::string& path) {
  const std::string memoryOnly = "; this run keeps preferences in memory only";
  auto opened = SqlitePreferenceStore::Open(path);
  if (opened.store) {
    InstallPrefs(std::move(opened.store));
    Log::Info("Preferences: using \"" + path + "\"");
    return true;
  }

  std::string message = "Preferences file \"" + path + "\" ";
  if (opened.failure != SqlitePreferenceStore::OpenFailure::NotADatabase) {
    InstallPrefs(std::make_unique<MemoryPreferenceStore>());
    Log::Error(message + "cannot be opened (" + opened.error + ")" + memoryOnly);
    return false;
  }

  message += "is unusable (" + opened.error + ")";
  std::string aside = AsideName(path);
  std::string moveError;
  if (!MoveAside(path, aside, moveError)) {
    InstallPrefs(std::make_unique<MemoryPreferenceStore>());
    Log::Error(message + "; could not move it aside (" + moveError + ")" + memoryOnly);
    return false;
  }
  message += "; kept it as \"" + aside + "\"";

  auto fresh = SqlitePreferenceStore::Open(path);
  if (!fresh.store) {
    InstallPrefs(std::make_unique<MemoryPreferenceStore>());
    Log::Error(message + "; could not start a new file (" + fresh.error + ")" + memoryOnly);
    return false;
  }
  InstallPrefs(std::move(fresh.store));
  Log::Error(message + " and started a new file");
  return true;
}

std::string DefaultPrefsPath() {
  char* folder = SDL_GetPrefPath("Quillon", "Glidepuck");
  if (!folder) {
    Log::Error(std::string("Preferences: no user data folder (") + SDL_GetError() + ")");
    return "";
  }
  std::string path = std::string(folder) + "prefs.sqlite";
  SDL_free(folder);
  return path;
}

}  // namespace engine
