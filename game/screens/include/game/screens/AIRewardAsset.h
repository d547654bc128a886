// AIRewardAsset: the diamonds a win against the computer pays at each
// difficulty. Designer data, read from assets/rewards.json.
#pragma once

#include <cstdint>
#include <string>

namespace Quillon::Glidepuck {

struct AIRewardAsset {
  int32_t easyReward = 5;
  int32_t normalReward = 8;
  int32_t hardReward = 10;

  // Reads `path` ({"easyReward": .., "normalReward": .., "hardReward": ..});
  // a missing or malformed file is an error naming the path and the member.
  static AIRewardAsset Load(const std::string& path);
  static std::string DefaultPath();
};

}  // namespace Quillon::Glidepuck
