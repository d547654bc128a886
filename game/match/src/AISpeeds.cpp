/*
 * Loads the three speeds under one shared lower limit and selects one by difficulty. A difficulty
 * without its own case gets the easy speed, including one added later.
 */
#include "game/match/AISpeeds.h"

namespace Quillon::Glidepuck {

AISpeeds AISpeeds::Read(const engine::DataValue& speeds) {
  const auto positive = engine::DataRange::Above(0);
  return {.easy = speeds.Number("easy", positive),
          .normal = speeds.Number("normal", positive),
          .hard = speeds.Number("hard", positive)};
}

float AISpeeds::For(DifficultyAI difficulty) const {
  switch (difficulty) {
    case DifficultyAI::Normal: return normal;
    case DifficultyAI::Hard: return hard;
    default: return easy;
  }
}

}  // namespace Quillon::Glidepuck
