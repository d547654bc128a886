// DiskRecording: what SDL's disk audio driver wrote (32-bit float stereo,
// little-endian, interleaved), and how to find a clip in it - for tests that
// listen to the game's real output.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace Quillon::Glidepuck::testing {

// A recording file in the temporary folder, removed with the object.
struct RecordingFile {
  std::string path = (std::filesystem::temp_directory_path() /
                      ("glidepuck-sound-" + std::to_string(getpid()) + "-" + std::to_string(++made()) + ".raw"))
                         .string();
  ~RecordingFile() {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  // Samples written so far (both channels counted).
  size_t written() const {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<size_t>(bytes) / sizeof(float);
  }
  static int& made() {
    static int count = 0;
    return count;
  }
};

// The recording on the 16-bit scale of the clips' samples (full scale 32768),
// rounded; what lies beyond full scale is kept at ±32767, so it counts as clipped.
inline std::vector<int16_t> Samples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<int16_t> samples(bytes.size() / sizeof(float));
  for (size_t i = 0; i < samples.size(); ++i) {
    float sample = 0;
    std::memcpy(&sample, bytes.data() + i * sizeof(float), sizeof(float));  // little-endian, as the machine
    samples[i] = static_cast<int16_t>(std::clamp(std::lround(sample * 32768.0f), -32767L, 32767L));
  }
  return samples;
}

// `clip` as the device mixes it alone on a channel at `volume` (0..128).
inline std::vector<int16_t> AtVolume(const std::vector<int16_t>& clip, int volume) {
  std::vector<int16_t> out(clip.size());
  for (size_t i = 0; i < clip.size(); ++i) out[i] = static_cast<int16_t>(clip[i] * volume / 128);
  return out;
}

// Where sample 0 of `music` lies in `recording`: the offset at which a loud
// stretch of it (well past its first buffers) matches within rounding.
inline std::optional<size_t> FindMusic(const std::vector<int16_t>& recording, const std::vector<int16_t>& music) {
  constexpr size_t kProbe = 1024;
  size_t probe = 2 * 8192;  // past any start that was cut off and replayed at once
  while (probe + kProbe < music.size() && std::abs(music[probe]) < 800) probe += 2;
  if (probe + kProbe >= music.size()) return std::nullopt;
  for (size_t offset = 0; offset + probe + kProbe <= recording.size(); offset += 2) {
    size_t k = 0;
    while (k < kProbe && std::abs(recording[offset + probe + k] - music[probe + k]) <= 1) ++k;
    if (k == kProbe) return offset;
  }
  return std::nullopt;
}

}  // namespace Quillon::Glidepuck::testing
