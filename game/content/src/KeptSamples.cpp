#include "KeptSamples.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/CacheFileWriter.h"
#include "engine/core/CacheFiles.h"
#include "engine/core/Log.h"

namespace Quillon::Glidepuck {
namespace {

// File layout: magic, key length (u32), sample count (u64), key bytes
// (version, a newline, the clip's name), the samples, then the FNV-1a 64
// checksum of everything before it, taken over 8-byte words where it can.
constexpr char kMagic[8] = {'G', 'P', 'S', 'N', 'D', '0', '0', '1'};
constexpr size_t kHeadSize = sizeof kMagic + 4 + 8;
constexpr uint32_t kLongestKey = 4096;
// Samples read at a time: a whole number of the checksum's 8-byte words.
constexpr size_t kPiece = 16384;
static_assert(kPiece * sizeof(float) % 8 == 0, "pieces of whole checksum words");

// The name becomes part of a file path, so separators, dots and spaces are refused, as are empty
// names and those over 64 characters.
bool PlainWord(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

struct Head {
  unsigned char bytes[kHeadSize];
};

// The fields are copied byte by byte because the count sits at offset 12, where a plain struct
// would put padding before a 64-bit member.
Head MakeHead(uint32_t keyLength, uint64_t count) {
  Head h;
  std::memcpy(h.bytes, kMagic, sizeof kMagic);
  std::memcpy(h.bytes + 8, &keyLength, 4);
  std::memcpy(h.bytes + 12, &count, 8);
  return h;
}

}  // namespace

KeptSamples::KeptSamples(std::string folder, std::string version)
    : folder_(std::move(folder)), version_(std::move(version)) {}

std::string KeptSamples::DefaultFolder(const engine::AppIdentity& identity) {
  return engine::UserCacheFolder(identity, "sounds");
}

std::string KeptSamples::VersionFolder() const {
  const std::string key = "version\n" + version_;
  const uint64_t sum = engine::Fnv1aWords(reinterpret_cast<const unsigned char*>(key.data()), key.size());
  return folder_ + "/" + engine::Hex16(sum);
}

std::string KeptSamples::PathOf(const std::string& name) const {
  if (folder_.empty() || !PlainWord(name)) return "";
  return VersionFolder() + "/" + name + ".samples";
}

std::optional<std::vector<float>> KeptSamples::Load(const std::string& name, size_t count) const {
  std::vector<float> samples;
  samples.reserve(count);
  if (!Read(name, count, [&](const float* piece, size_t n) { samples.insert(samples.end(), piece, piece + n); })) {
    return std::nullopt;
  }
  return samples;
}

std::optional<std::vector<int16_t>> KeptSamples::LoadPcm(const std::string& name, size_t count) const {
  std::vector<int16_t> pcm;
  pcm.reserve(count);
  if (!Read(name, count, [&](const float* piece, size_t n) {
        for (size_t i = 0; i < n; ++i) pcm.push_back(engine::AudioClip::SampleOf(piece[i]));
      })) {
    return std::nullopt;
  }
  return pcm;
}

bool KeptSamples::Read(const std::string& name, size_t count,
                       const std::function<void(const float*, size_t)>& take) const {
  const std::string path = PathOf(name);
  if (path.empty()) return false;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;  // not kept yet
  struct Closer {
    std::FILE* f;
    ~Closer() { std::fclose(f); }
  } closer{file};
  auto unusable = [&](const char* why) {
    engine::Log::Warning("Sound file \"" + path + "\" of \"" + name + "\" is " + why + "; making it again");
    return false;
  };
  const std::string key = version_ + "\n" + name;
  const size_t expected = kHeadSize + key.size() + count * sizeof(float) + 8;
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  std::rewind(file);
  Head head;
  if (size < static_cast<long>(kHeadSize) || std::fread(head.bytes, 1, kHeadSize, file) != kHeadSize ||
      std::memcmp(head.bytes, kMagic, sizeof kMagic) != 0) {
    return unusable("not a sound file of this game");
  }
  uint32_t keyLength = 0;
  uint64_t stored = 0;
  std::memcpy(&keyLength, head.bytes + 8, 4);
  std::memcpy(&stored, head.bytes + 12, 8);
  // The layout is checked against the file's size before anything is read from it.
  if (keyLength > kLongestKey || stored != count || static_cast<size_t>(size) != expected) {
    return unusable("of another length");
  }
  std::string readKey(keyLength, '\0');
  if (std::fread(readKey.data(), 1, keyLength, file) != keyLength) return unusable("cut short");
  if (readKey != key) return unusable("of another sound");
  uint64_t sum = engine::Fnv1aWords(head.bytes, kHeadSize);
  sum = engine::Fnv1aWords(reinterpret_cast<const unsigned char*>(readKey.data()), readKey.size(), sum);
  std::vector<float> piece(std::min(kPiece, count));
  for (size_t done = 0; done < count;) {
    const size_t n = std::min(kPiece, count - done);
    if (std::fread(piece.data(), sizeof(float), n, file) != n) return unusable("cut short");
    sum = engine::Fnv1aWords(reinterpret_cast<const unsigned char*>(piece.data()), n * sizeof(float), sum);
    take(piece.data(), n);
    done += n;
  }
  uint64_t check = 0;
  if (std::fread(&check, 1, 8, file) != 8 || check != sum) return unusable("damaged (its checksum differs)");
  return true;
}

bool KeptSamples::Save(const std::string& name, const std::vector<float>& samples) const {
  const std::string path = PathOf(name);
  if (path.empty()) return false;
  std::call_once(cleaned_, [this] { ForgetOtherVersions(); });
  engine::CacheFileWriter file(path);
  const std::string key = version_ + "\n" + name;
  const Head head = MakeHead(static_cast<uint32_t>(key.size()), samples.size());
  bool ok = file.Append(head.bytes, kHeadSize) && file.Append(key.data(), key.size()) &&
            file.Append(samples.data(), samples.size() * sizeof(float));
  const uint64_t sum = file.sum();
  ok = ok && file.AppendUnsummed(&sum, sizeof sum) && file.Commit();
  if (!ok && !warnedWrite_.exchange(true)) {
    engine::Log::Warning("Sounds cannot be kept in \"" + folder_ + "\"; they are made at every start");
  }
  return ok;
}

void KeptSamples::ForgetOtherVersions() const {
  engine::RemoveOtherVersionFolders(folder_, VersionFolder());
}

}  // namespace Quillon::Glidepuck
