// AISpeeds: how fast the computer's striker moves at each difficulty, in world
// units per second. Designer data, read from assets/rewards.json beside the
// rewards of the same difficulties; the defaults are the game's own numbers.
#pragma once

#include "engine/core/DataFile.h"
#include "game/foundation/HudState.h"

namespace Quillon::Glidepuck {

struct AISpeeds {
  float easy = 3.0f;
  float normal = 5.0f;
  float hard = 7.0f;

  // Reads {"easy": 3, "normal": 5, "hard": 7}; each must be above 0.
  static AISpeeds Read(const engine::DataValue& speeds);
  // Normal and Hard their own; anything else (Easy, None) the easy speed.
  float For(DifficultyAI difficulty) const;
};

}  // namespace Quillon::Glidepuck
