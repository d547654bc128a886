#include "engine/render/PictureStore.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/CacheFileWriter.h"
#include "engine/core/CacheFiles.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// File layout, little-endian: magic, width, height, key length, key bytes
// (version, a newline, the name), width * height RGBA pixels, then the
// checksum of everything before it (Fnv1aWords, over the head, the key
// and each row of pixels in turn).
constexpr char kMagic[8] = {'G', 'P', 'P', 'I', 'C', 'T', '0', '2'};
// The first layout, checksummed a byte at a time: such a file is simply painted again.
constexpr char kOldMagic[8] = {'G', 'P', 'P', 'I', 'C', 'T', '0', '1'};
// These limits bound what Load allocates from a header: at most 8192 x 8192 x 4 bytes of pixels,
// 256 MiB.
constexpr uint32_t kLargestSide = 8192;
constexpr uint32_t kLongestKey = 4096;
// 8 bytes of magic and three 4-byte numbers, 20 in all; Load reads the numbers at offsets 8, 12
// and 16.
constexpr size_t kHeadSize = sizeof kMagic + 12;

std::string KeyOf(const std::string& version, const std::string& name) { return version + "\n" + name; }

// Shifting fixes the byte order whatever the machine's own: 0x0201 is written as 01 02 00 00.
void PutU32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

uint32_t GetU32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

uint64_t GetU64(const unsigned char* p) {
  return static_cast<uint64_t>(GetU32(p)) | static_cast<uint64_t>(GetU32(p + 4)) << 32;
}

}  // namespace

PictureStore::PictureStore(std::string folder) : folder_(std::move(folder)) {}

std::string PictureStore::DefaultFolder(const AppIdentity& identity) { return UserCacheFolder(identity, "pictures"); }

// Hashing lets the version text hold characters that a folder name could not.
std::string PictureStore::VersionFolder(const std::string& version) const {
  const std::string key = "version\n" + version;
  return folder_ + "/" + Hex16(Fnv1aBytes(reinterpret_cast<const unsigned char*>(key.data()), key.size()));
}

std::string PictureStore::PathOf(const std::string& version, const std::string& name) const {
  const std::string key = KeyOf(version, name);
  const uint64_t sum = Fnv1aBytes(reinterpret_cast<const unsigned char*>(key.data()), key.size());
  return VersionFolder(version) + "/" + Hex16(sum) + ".pic";
}

SurfacePtr PictureStore::Load(const std::string& version, const std::string& name) const {
  std::string problem;
  SurfacePtr surface = Load(version, name, problem);
  if (!problem.empty()) Log::Warning(problem);
  return surface;
}

SurfacePtr PictureStore::Load(const std::string& version, const std::string& name, std::string& problem) const {
  problem.clear();
  const std::string path = PathOf(version, name);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return nullptr;  // not kept yet
  struct Closer {
    std::FILE* f;
    ~Closer() { std::fclose(f); }
  } closer{file};
  auto unusable = [&](const char* why) {
    problem = "Picture file \"" + path + "\" of \"" + name + "\" is " + why + "; painting it again";
    return SurfacePtr();
  };
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  std::rewind(file);
  unsigned char head[kHeadSize];
  if (size < static_cast<long>(kHeadSize) || std::fread(head, 1, sizeof head, file) != sizeof head) {
    return unusable("not a picture file of this game");
  }
  if (std::memcmp(head, kOldMagic, sizeof kOldMagic) == 0) return nullptr;  // painted again, and saved anew
  if (std::memcmp(head, kMagic, sizeof kMagic) != 0) return unusable("not a picture file of this game");
  const uint32_t width = GetU32(head + 8), height = GetU32(head + 12), keyLength = GetU32(head + 16);
  // The layout is checked against the file's size before anything is made from it.
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide || keyLength > kLongestKey ||
      static_cast<size_t>(size) != kHeadSize + keyLength + static_cast<size_t>(width) * height * 4 + 8) {
    return unusable("of a size that does not add up");
  }
  std::string key(keyLength, '\0');
  if (std::fread(key.data(), 1, keyLength, file) != keyLength) return unusable("cut short");
  if (key != KeyOf(version, name)) return unusable("of another picture");
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), 32,
                                                    SDL_PIXELFORMAT_RGBA32));
  if (!surface) return nullptr;
  uint64_t sum = Fnv1aWords(head, sizeof head);
  sum = Fnv1aWords(reinterpret_cast<const unsigned char*>(key.data()), key.size(), sum);
  const size_t row = static_cast<size_t>(width) * 4;
  auto* pixels = static_cast<unsigned char*>(surface->pixels);
  // Rows without padding come in one read, straight into the picture (not
  // through the file's small buffer a few kilobytes at a time).
  const bool packed = static_cast<size_t>(surface->pitch) == row;
  if (packed && std::fread(pixels, 1, row * height, file) != row * height) return unusable("cut short");
  for (uint32_t y = 0; y < height; ++y) {
    auto* line = pixels + static_cast<size_t>(y) * surface->pitch;
    if (!packed && std::fread(line, 1, row, file) != row) return unusable("cut short");
    sum = Fnv1aWords(line, row, sum);
  }
  unsigned char stored[8];
  if (std::fread(stored, 1, sizeof stored, file) != sizeof stored || GetU64(stored) != sum) {
    return unusable("damaged (its checksum differs)");
  }
  return surface;
}

bool PictureStore::Save(const std::string& version, const std::string& name, SDL_Surface& picture) {
  if (picture.w <= 0 || picture.h <= 0 || static_cast<uint32_t>(picture.w) > kLargestSide ||
      static_cast<uint32_t>(picture.h) > kLargestSide) {
    return false;
  }
  SurfacePtr converted;
  SDL_Surface* rgba = &picture;
  if (picture.format->format != SDL_PIXELFORMAT_RGBA32) {
    converted.reset(SDL_ConvertSurfaceFormat(&picture, SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) return false;
    rgba = converted.get();
  }
  ForgetOtherVersions(version);
  CacheFileWriter file(PathOf(version, name));
  const std::string key = KeyOf(version, name);
  std::vector<unsigned char> head(kMagic, kMagic + sizeof kMagic);
  PutU32(head, static_cast<uint32_t>(rgba->w));
  PutU32(head, static_cast<uint32_t>(rgba->h));
  PutU32(head, static_cast<uint32_t>(key.size()));
  bool ok = file.Append(head.data(), head.size()) && file.Append(key.data(), key.size());
  const size_t row = static_cast<size_t>(rgba->w) * 4;
  for (int y = 0; ok && y < rgba->h; ++y) {
    ok = file.Append(static_cast<const unsigned char*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, row);
  }
  std::vector<unsigned char> tail;
  PutU32(tail, static_cast<uint32_t>(file.sum()));
  PutU32(tail, static_cast<uint32_t>(file.sum() >> 32));
  ok = ok && file.AppendUnsummed(tail.data(), tail.size()) && file.Commit();
  if (!ok && !warnedWrite_) {
    warnedWrite_ = true;
    Log::Warning("Pictures cannot be kept in \"" + folder_ + "\"; they are painted at every start");
  }
  return ok;
}

// Runs the removal again only when the version differs from that of the last save.
void PictureStore::ForgetOtherVersions(const std::string& version) {
  if (cleanedFor_ == version) return;
  cleanedFor_ = version;
  RemoveOtherVersionFolders(folder_, VersionFolder(version));
}

}  // namespace engine
