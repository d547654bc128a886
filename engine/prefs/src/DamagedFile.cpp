/*
 * Renames a file and its two side files to a shared new base name that none of them occupies yet.
 * MoveAside builds the name from the local time, and Taken, which also backs Exists, counts a name
 * as used even if just a side file bears it.
 */
#include "DamagedFile.h"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kSideFiles[] = {"-wal", "-shm"};

std::string LocalTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool Taken(const std::string& name) {
  std::error_code ec;
  if (std::filesystem::exists(name, ec)) return true;
  for (const char* suffix : kSideFiles) {
    if (std::filesystem::exists(name + suffix, ec)) return true;
  }
  return false;
}

}  // namespace

bool DamagedFile::Exists(const std::string& path) { return Taken(path); }

std::string DamagedFile::MoveAside(const std::string& path, std::string& error) {
  std::string base = path + ".broken-" + LocalTimestamp();
  std::string aside = base;
  // With the base name taken the loop tries base-2, then base-3. The check matters because a POSIX
  // rename silently replaces an existing target.
  for (int n = 2; Taken(aside); ++n) aside = base + "-" + std::to_string(n);

  std::error_code ec;
  // A missing main file is no error, as side files left on their own are still moved.
  if (std::filesystem::exists(path, ec)) {
    std::filesystem::rename(path, aside, ec);
    if (ec) {
      error = ec.message();
      return "";
    }
  }
  // A journal left behind would be replayed into the new file: its move must
  // succeed too.
  for (const char* suffix : kSideFiles) {
    std::string side = path + suffix;
    if (!std::filesystem::exists(side, ec)) continue;
    std::filesystem::rename(side, aside + suffix, ec);
    if (ec) {
      error = "moved the file but not its journal \"" + side + "\": " + ec.message();
      return "";
    }
  }
  return aside;
}

}  // namespace engine
