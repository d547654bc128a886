#include "DamagedFile.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <utility>
#include <system_error>

#include "engine/core/WholeNumber.h"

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

// The order copies were set aside in, from the part of a name after ".broken-"
// ("20240501-093000" or "20240501-093000-3"); none for another file.
std::optional<std::pair<std::string, long>> AsideOrder(const std::string& rest) {
  constexpr size_t kStamp = 15;  // YYYYMMDD-HHMMSS
  if (rest.size() < kStamp) return std::nullopt;
  std::string stamp = rest.substr(0, kStamp);
  std::string tail = rest.substr(kStamp);
  if (tail.empty()) return std::make_pair(stamp, 1L);
  if (tail[0] != '-' || tail.size() > 10) return std::nullopt;
  // Not a count of up to nine digits: a journal side file, or not ours.
  std::optional<std::int64_t> count = ParseWholeNumber(std::string_view(tail).substr(1), 0, 999999999);
  if (!count) return std::nullopt;
  return std::make_pair(stamp, static_cast<long>(*count));
}

}  // namespace

std::string DamagedFile::Newest(const std::string& path) {
  const std::filesystem::path file(path);
  const std::string prefix = file.filename().string() + ".broken-";
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  std::string newest;
  std::pair<std::string, long> newestOrder;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    auto order = AsideOrder(name.substr(prefix.size()));
    if (!order || !it->is_regular_file(ec)) continue;
    if (newest.empty() || *order > newestOrder) {
      newest = (folder / name).string();
      newestOrder = *order;
    }
  }
  return newest;
}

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
