// Decibels: the mixer's level scale. 0 dB is unity gain, every -6 dB roughly
// halves the amplitude, and -80 dB (or lower) is silence.
#pragma once

#include <cmath>

namespace engine {

// The level the mixer treats as silent.
constexpr float kSilentDecibels = -80.0f;

// Linear gain of a level in decibels: 10^(dB/20); 0 at -80 dB and below.
inline float DecibelsToGain(float decibels) {
  if (!(decibels > kSilentDecibels)) return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace engine
