// ComputerDesign: what each difficulty of the computer opponent means, read
// from assets/rewards.json - the diamonds a win pays (AIRewardAsset) and, beside
// them under "computerSpeed", how fast the computer's striker moves (AISpeeds).
#pragma once

#include <string>

#include "game/match/AISpeeds.h"
#include "game/screens/AIRewardAsset.h"

namespace Quillon::Glidepuck {

struct ComputerDesign {
  AIRewardAsset rewards;
  AISpeeds speeds;

  // Reads `path`; anything missing, mistyped, out of range or unknown throws
  // engine::DataError naming the file and the member.
  static ComputerDesign Load(const std::string& path);
  static std::string DefaultPath();
};

}  // namespace Quillon::Glidepuck
