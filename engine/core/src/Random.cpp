#include "engine/core/Random.h"

#include <random>

#include "engine/core/EngineContext.h"

namespace engine {
namespace {
// The run's one generator; the engine seeds it from its configuration.
struct RandomState {
  std::mt19937 generator{12345u};
};
std::mt19937& Generator() { return EngineContext::Current("Random").Get<RandomState>().generator; }
}  // namespace

void Random::Seed(uint32_t seed) { Generator().seed(seed); }

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  // Draw on [0, 1] inclusive of both ends, then map.
  uint32_t raw = Generator()();
  double unit = static_cast<double>(raw) / static_cast<double>(std::mt19937::max());
  return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  std::uniform_int_distribution<int> dist(min, maxExclusive - 1);
  return dist(Generator());
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace engine
