#include "engine/render/PictureStore.h"

#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// File layout, little-endian: magic, width, height, key length, key bytes
// (version, a newline, the name), width * height RGBA pixels, then the
// FNV-1a 64 checksum of everything before it.
constexpr char kMagic[8] = {'G', 'P', 'P', 'I', 'C', 'T', '0', '1'};
constexpr uint32_t kLargestSide = 8192;
constexpr uint32_t kLongestKey = 4096;

uint64_t Fnv1a(const unsigned char* bytes, size_t size, uint64_t hash = 14695981039346656037ull) {
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string Hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::string KeyOf(const std::string& version, const std::string& name) { return version + "\n" + name; }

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

bool ReadWhole(const std::string& path, std::vector<unsigned char>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(file) : -1;
  ok = ok && size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
  if (ok) {
    bytes.resize(static_cast<size_t>(size));
    ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  }
  std::fclose(file);
  return ok;
}

}  // namespace

PictureStore::PictureStore(std::string folder) : folder_(std::move(folder)) {}

std::string PictureStore::DefaultFolder() {
  std::string base;
  if (const char* xdg = getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = getenv("HOME"); home && *home) {
    base = std::string(home) + "/.cache";
  } else {
    return "";
  }
  return base + "/Quillon/Glidepuck/pictures";
}

std::string PictureStore::VersionFolder(const std::string& version) const {
  const std::string key = "version\n" + version;
  return folder_ + "/" + Hex(Fnv1a(reinterpret_cast<const unsigned char*>(key.data()), key.size()));
}

std::string PictureStore::PathOf(const std::string& version, const std::string& name) const {
  const std::string key = KeyOf(version, name);
  return VersionFolder(version) + "/" + Hex(Fnv1a(reinterpret_cast<const unsigned char*>(key.data()), key.size())) +
         ".pic";
}

SurfacePtr PictureStore::Load(const std::string& version, const std::string& name) const {
  const std::string path = PathOf(version, name);
  std::vector<unsigned char> bytes;
  if (!ReadWhole(path, bytes)) return nullptr;  // not kept yet
  auto unusable = [&](const char* why) {
    Log::Warning("Picture file \"" + path + "\" of \"" + name + "\" is " + why + "; painting it again");
    return SurfacePtr();
  };
  constexpr size_t kHead = sizeof kMagic + 12;
  if (bytes.size() < kHead + 8 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    return unusable("not a picture file of this game");
  }
  const size_t body = bytes.size() - 8;
  if (Fnv1a(bytes.data(), body) != GetU64(bytes.data() + body)) return unusable("damaged (its checksum differs)");
  const uint32_t width = GetU32(bytes.data() + 8), height = GetU32(bytes.data() + 12);
  const uint32_t keyLength = GetU32(bytes.data() + 16);
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide || keyLength > kLongestKey ||
      kHead + keyLength + static_cast<size_t>(width) * height * 4 != body) {
    return unusable("of a size that does not add up");
  }
  const std::string key(reinterpret_cast<const char*>(bytes.data() + kHead), keyLength);
  if (key != KeyOf(version, name)) return unusable("of another picture");
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), 32,
                                                    SDL_PIXELFORMAT_RGBA32));
  if (!surface) return nullptr;
  const unsigned char* pixels = bytes.data() + kHead + keyLength;
  const size_t row = static_cast<size_t>(width) * 4;
  for (uint32_t y = 0; y < height; ++y) {
    std::memcpy(static_cast<unsigned char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                pixels + y * row, row);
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
  const std::string key = KeyOf(version, name);
  std::vector<unsigned char> bytes(kMagic, kMagic + sizeof kMagic);
  const size_t row = static_cast<size_t>(rgba->w) * 4;
  bytes.reserve(sizeof kMagic + 12 + key.size() + row * rgba->h + 8);
  PutU32(bytes, static_cast<uint32_t>(rgba->w));
  PutU32(bytes, static_cast<uint32_t>(rgba->h));
  PutU32(bytes, static_cast<uint32_t>(key.size()));
  bytes.insert(bytes.end(), key.begin(), key.end());
  for (int y = 0; y < rgba->h; ++y) {
    const auto* line = static_cast<const unsigned char*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    bytes.insert(bytes.end(), line, line + row);
  }
  const uint64_t sum = Fnv1a(bytes.data(), bytes.size());
  PutU32(bytes, static_cast<uint32_t>(sum));
  PutU32(bytes, static_cast<uint32_t>(sum >> 32));

  ForgetOtherVersions(version);
  const std::string path = PathOf(version, name);
  static std::atomic<unsigned> serial{0};
  const std::string temporary = path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  bool ok = !ec;
  if (ok) {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    ok = static_cast<bool>(out);
    if (ok) fs::rename(temporary, path, ec);
    ok = ok && !ec;
    if (!ok) fs::remove(temporary, ec);
  }
  if (!ok && !warnedWrite_) {
    warnedWrite_ = true;
    Log::Warning("Pictures cannot be kept in \"" + folder_ + "\"; they are painted at every start");
  }
  return ok;
}

void PictureStore::ForgetOtherVersions(const std::string& version) {
  if (cleanedFor_ == version) return;
  cleanedFor_ = version;
  const fs::path keep = VersionFolder(version);
  std::error_code ec;
  // Only folders named as this store names them (16 hex digits) are touched.
  auto ours = [](const std::string& name) {
    return name.size() == 16 && name.find_first_not_of("0123456789abcdef") == std::string::npos;
  };
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path() != keep && ours(it->path().filename().string()) && it->is_directory()) {
      std::error_code removeError;
      fs::remove_all(it->path(), removeError);
    }
  }
}

}  // namespace engine
