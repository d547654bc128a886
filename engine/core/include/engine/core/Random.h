// Random: the one seeded random source of the game (--seed N).
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(uint32_t seed);
  // Uniform float in the closed interval [min, max].
  static float Range(float min, float max);
  // Uniform integer in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  // Uniform float in [0, 1].
  static float Value();
};

}  // namespace engine
