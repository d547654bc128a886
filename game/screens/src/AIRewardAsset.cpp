/*
 * Builds the reward table from three integer keys, each read with a lower bound of zero, so a
 * negative reward is out of range.
 */
#include "game/screens/AIRewardAsset.h"

namespace Quillon::Glidepuck {

AIRewardAsset AIRewardAsset::Read(const engine::DataValue& rewards) {
  const auto diamonds = engine::DataRange::AtLeast(0);
  return {.easyReward = rewards.Int("easyReward", diamonds),
          .normalReward = rewards.Int("normalReward", diamonds),
          .hardReward = rewards.Int("hardReward", diamonds)};
}

}  // namespace Quillon::Glidepuck
