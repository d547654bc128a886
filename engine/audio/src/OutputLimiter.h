// OutputLimiter: the last stage of the sound device's mix. SDL_mixer sums
// every playing channel (clips and music) in floating point; before that sum
// reaches the speakers this limiter keeps it below full scale, so several
// loud hits at once are turned down for a moment instead of clipping.
//
// Contract:
// - Samples within kThreshold (-3 dBFS) pass unchanged once the gain has
//   recovered, so a single clip at the game's levels is not touched.
// - Louder frames are turned down at once (no sample ever leaves the
//   ceiling, kCeiling = -0.5 dBFS, whatever the sum) through a soft knee,
//   and the gain returns to 1 over about kReleaseSeconds.
// - Both channels of a frame share one gain, so the stereo picture holds.
// Runs on the audio thread only; one instance per open device.
#pragma once

#include <cstddef>

namespace engine {

class OutputLimiter {
 public:
  static constexpr float kThreshold = 0.7079458f;  // -3 dBFS
  static constexpr float kCeiling = 0.9440609f;    // -0.5 dBFS
  static constexpr float kReleaseSeconds = 0.08f;

  // `frequency`: the device's sample rate in Hz.
  explicit OutputLimiter(int frequency);

  // Limits `frames` interleaved frames of `channels` samples in place.
  void Process(float* samples, size_t frames, int channels);

 private:
  float release_;    // per-frame factor by which the gap to the wanted gain closes
  float gain_ = 1.0f;
};

}  // namespace engine
