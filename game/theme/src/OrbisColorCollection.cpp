/*
 * Identifies a color collection by the hex form of its first color, alpha included; later colors
 * play no part, and an empty collection throws.
 */
#include "game/theme/OrbisColorCollection.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "game/foundation/MyUtils.h"

namespace Quillon::GameConstructor {
namespace {

// Clamping first keeps the result within 0..255; 0.5 becomes 127.5 and rounds to 128.
uint8_t Channel(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::string OrbisColorCollection::GetId() const {
  if (collection.empty()) throw std::out_of_range("OrbisColorCollection has no color to name it by");
  const engine::Color& first = collection.front();
  return Quillon::MyUtils::ColorToHex({Channel(first.r), Channel(first.g), Channel(first.b), Channel(first.a)});
}

std::string OrbisColorCollection::GetName() const { return GetId(); }

}  // namespace Quillon::GameConstructor
