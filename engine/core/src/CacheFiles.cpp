#include "engine/core/CacheFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

uint64_t Fnv1aBytes(const unsigned char* bytes, size_t size, uint64_t hash) {
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

// Mixes eight bytes per multiply in the machine's byte order, so results generally differ from
// Fnv1aBytes. For 19 bytes, two words are mixed and the last 3 bytes go singly.
uint64_t Fnv1aWords(const unsigned char* bytes, size_t size, uint64_t hash) {
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, sizeof word);
    hash ^= word;
    hash *= 1099511628211ull;
  }
  return Fnv1aBytes(bytes + i, size - i, hash);
}

std::string Hex16(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::string UserCacheFolder(const AppIdentity& identity, std::string_view leaf) {
  if (identity.organisation.empty() || identity.application.empty()) return "";
  std::string base;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.cache";
  } else {
    return "";
  }
  return base + "/" + identity.organisation + "/" + identity.application + "/" + std::string(leaf);
}

// `keep` is compared as path text, so it must be spelled as `folder` plus the name.
void RemoveOtherVersionFolders(const std::string& folder, const std::string& keep) {
  namespace fs = std::filesystem;
  auto ours = [](const std::string& name) {
    return name.size() == 16 && name.find_first_not_of("0123456789abcdef") == std::string::npos;
  };
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path() != fs::path(keep) && ours(it->path().filename().string()) && it->is_directory()) {
      std::error_code removeError;
      fs::remove_all(it->path(), removeError);
    }
  }
}

}  // namespace engine
