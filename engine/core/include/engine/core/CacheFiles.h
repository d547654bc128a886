// CacheFiles: what the program's caches of made things (pictures, sounds) share:
// the user's cache folder and the FNV-1a 64 sums that name and check their
// files. A cache is only ever a shortcut: whatever reads one must make the
// thing again when its file is missing or damaged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/AppIdentity.h"

namespace engine {

inline constexpr uint64_t kFnv1aStart = 14695981039346656037ull;

// FNV-1a 64 of `size` bytes, a byte at a time, continuing from `hash`.
uint64_t Fnv1aBytes(const unsigned char* bytes, size_t size, uint64_t hash = kFnv1aStart);
// FNV-1a 64 taken eight bytes at a time (the rest byte by byte): as quick as
// reading the file, and any one changed word changes the sum, since each step
// is a bijection of the sum so far.
uint64_t Fnv1aWords(const unsigned char* bytes, size_t size, uint64_t hash = kFnv1aStart);
// The sum as 16 lower-case hex digits, e.g. "cbf29ce484222325".
std::string Hex16(uint64_t value);
// $XDG_CACHE_HOME/<organisation>/<application>/<leaf> (when that is an
// absolute path), else ~/.cache/<organisation>/<application>/<leaf>; empty
// without either, or when `identity` names no organisation or application.
std::string UserCacheFolder(const AppIdentity& identity, std::string_view leaf);
// Removes every folder in `folder` named as a cache names its version folders
// (16 hex digits) except `keep`: what older builds of the program kept. Nothing
// else in `folder` is touched; a folder that cannot be removed is left.
void RemoveOtherVersionFolders(const std::string& folder, const std::string& keep);

}  // namespace engine
