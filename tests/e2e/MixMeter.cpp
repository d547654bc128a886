// e2e_mix_meter RECORDING.raw [MUSIC_VOLUME]: measures a recording of the
// game's output (SDL's disk audio driver: 32-bit float stereo, little-endian,
// 44100 Hz; measured on the 16-bit scale of the clips) - its peak,
// clipped samples and first audible moment, then, with the music found in it
// and taken away (the loop at channel volume MUSIC_VOLUME, 0..128, default
// the theme's MUSIC_DB -13 -> 29), the music's level and the effects' peaks
// over it. Prints one line per figure; with MIX_METER_EVENTS set, also one
// per effect heard.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "game/content/GameSounds.h"
#include "tests/game/support/DiskRecording.h"

namespace {

using Quillon::Glidepuck::testing::FindMusic;
using Quillon::Glidepuck::testing::Samples;

constexpr double kRate = 44100.0;
constexpr double kFullScale = 32767.0;
constexpr int kAudible = 33;  // -60 dBFS

double Dbfs(double sample) { return 20.0 * std::log10(std::max(sample, 1e-3) / kFullScale); }

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: e2e_mix_meter RECORDING.raw [MUSIC_VOLUME]\n");
    return 2;
  }
  const std::vector<int16_t> pcm = Samples(argv[1]);
  if (pcm.empty()) {
    std::fprintf(stderr, "e2e_mix_meter: \"%s\" holds no samples\n", argv[1]);
    return 1;
  }
  const bool verbose = std::getenv("MIX_METER_EVENTS") != nullptr;
  const int volume = argc > 2 ? std::atoi(argv[2]) : static_cast<int>(std::lround(std::pow(10.0, -13.0 / 20.0) * 128));

  int peak = 0;
  size_t clipped = 0, first = pcm.size();
  for (size_t i = 0; i < pcm.size(); ++i) {
    const int s = std::abs(static_cast<int>(pcm[i]));
    peak = std::max(peak, s);
    if (pcm[i] >= 32767 || pcm[i] <= -32767) ++clipped;
    if (s > kAudible && first == pcm.size()) first = i;
  }
  std::printf("length %.2f s\n", static_cast<double>(pcm.size() / 2) / kRate);
  std::printf("peak %.2f dBFS\n", Dbfs(peak));
  std::printf("clipped samples %zu\n", clipped);
  std::printf("first audible sample %.3f s\n", static_cast<double>(first / 2) / kRate);

  // The music as the device mixes it, looping from where it starts.
  const Quillon::Glidepuck::GameSounds sounds = Quillon::Glidepuck::GameSounds::Make();
  const std::vector<int16_t>& loop = sounds.musicMain->pcm();
  std::vector<int16_t> music(loop.size());
  for (size_t i = 0; i < loop.size(); ++i) music[i] = static_cast<int16_t>(loop[i] * volume / 128);
  const std::optional<size_t> at = FindMusic(pcm, music);
  if (!at) {
    std::printf("music not found at volume %d\n", volume);
    return 0;
  }
  std::printf("music starts at %.3f s (sample %zu)\n", static_cast<double>(*at / 2) / kRate, *at);

  // 25 ms windows after the music's start: the music's own peak there, and
  // what is left once it is taken away. Runs of windows with something left
  // are events: short ones (up to 0.4 s) are hits, longer ones the goal and
  // the jingles.
  const size_t window = static_cast<size_t>(kRate / 40) * 2;
  constexpr double kEventDb = -40.0;
  constexpr size_t kHitWindows = 16;
  std::vector<double> musicPeaks, hitPeaks;
  std::vector<std::pair<double, double>> longOnes;  // start (s), peak
  double runPeak = 0;
  size_t runLength = 0, runStart = 0;
  auto endRun = [&] {
    if (runLength > 0 && verbose) {
      std::printf("  event at %.2f s, %.2f s long, peak %.2f dBFS\n", static_cast<double>(runStart / 2) / kRate,
                  static_cast<double>(runLength * window / 2) / kRate, Dbfs(runPeak));
    }
    if (runLength > 0 && runLength <= kHitWindows) hitPeaks.push_back(runPeak);
    if (runLength > kHitWindows) longOnes.push_back({static_cast<double>(runStart / 2) / kRate, runPeak});
    runPeak = 0;
    runLength = 0;
  };
  // The last 0.1 s is left out: the device closing cuts the music off there.
  const size_t end = pcm.size() - std::min(pcm.size(), static_cast<size_t>(kRate / 10) * 2);
  for (size_t start = *at; start + window <= end; start += window) {
    int m = 0, e = 0;
    for (size_t i = start; i < start + window; ++i) {
      const int inMusic = music[(i - *at) % music.size()];
      m = std::max(m, std::abs(inMusic));
      e = std::max(e, std::abs(pcm[i] - inMusic));
    }
    musicPeaks.push_back(m);
    if (Dbfs(e) > kEventDb) {
      if (runLength == 0) runStart = start;
      runPeak = std::max<double>(runPeak, e);
      ++runLength;
    } else {
      endRun();
    }
  }
  endRun();
  const double musicTop = *std::max_element(musicPeaks.begin(), musicPeaks.end());
  std::printf("music: peak %.2f dBFS, 25 ms peaks median %.2f / 90th percentile %.2f dBFS\n", Dbfs(musicTop),
              Dbfs(Percentile(musicPeaks, 0.5)), Dbfs(Percentile(musicPeaks, 0.9)));
  if (!hitPeaks.empty()) {
    const double softest = *std::min_element(hitPeaks.begin(), hitPeaks.end());
    const double loudest = *std::max_element(hitPeaks.begin(), hitPeaks.end());
    std::printf("short sounds (hits, clicks): %zu, peaks from %.2f to %.2f dBFS, median %.2f dBFS\n", hitPeaks.size(), Dbfs(softest),
                Dbfs(loudest), Dbfs(Percentile(hitPeaks, 0.5)));
    std::printf("short sounds over the music: the median %.1f dB over the music's 90th percentile, the softest %.1f dB "
                "over its peak\n",
                Dbfs(Percentile(hitPeaks, 0.5)) - Dbfs(Percentile(musicPeaks, 0.9)), Dbfs(softest) - Dbfs(musicTop));
  }
  for (const auto& [when, p] : longOnes) std::printf("longer effect from %.2f s: peak %.2f dBFS\n", when, Dbfs(p));
  return 0;
}
