#include "OutputLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The level a frame peaking at `peak` (above the threshold) is brought to: a
// knee that leaves the threshold with slope 1 and bends towards the ceiling.
float Knee(float peak) {
  constexpr float kRoom = OutputLimiter::kCeiling - OutputLimiter::kThreshold;
  return OutputLimiter::kThreshold + kRoom * std::tanh((peak - OutputLimiter::kThreshold) / kRoom);
}

}  // namespace

OutputLimiter::OutputLimiter(int frequency)
    : release_(std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(frequency, 1))))) {}

void OutputLimiter::Process(float* samples, size_t frames, int channels) {
  for (size_t f = 0; f < frames; ++f) {
    float* frame = samples + f * static_cast<size_t>(channels);
    float peak = 0;
    for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
    const float wanted = peak > kThreshold ? Knee(peak) / peak : 1.0f;
    // Down at once, so the ceiling holds on the frame that needs it; up slowly.
    gain_ = wanted < gain_ ? wanted : wanted - (wanted - gain_) * release_;
    if (wanted == 1.0f && gain_ > 0.99999f) gain_ = 1.0f;  // recovered: the mix passes as it is
    if (gain_ == 1.0f) continue;
    for (int c = 0; c < channels; ++c) frame[c] *= gain_;
  }
}

}  // namespace engine
