// AIRewardAsset: the diamonds a win against the computer pays at each
// difficulty. Designer data, read from assets/rewards.json.
#pragma once

#include <cstdint>

#include "engine/core/DataFile.h"

namespace Quillon::Glidepuck {

struct AIRewardAsset {
  int32_t easyReward = 5;
  int32_t normalReward = 8;
  int32_t hardReward = 10;

  // Reads {"easyReward": .., "normalReward": .., "hardReward": ..} from the
  // file's top level; each must be a whole number of at least 0.
  static AIRewardAsset Read(const engine::DataValue& rewards);
};

}  // namespace Quillon::Glidepuck
