/*
 * Fills the tiles with a run of streak days each time the strip is enabled, so a tile can stand
 * for a different day as the streak moves on.
 */
#include "DailyStreakStrip.h"

#include <algorithm>
#include <string>

#include "game/economy/DailyManager.h"
#include "SceneKit.h"

namespace Quillon::Glidepuck {

void DailyStreakStrip::OnEnable() {
  const int32_t count = static_cast<int32_t>(rewards.size());
  // Without rewards, count - 1 would be -1 and the clamp below would have its bounds reversed,
  // which std::clamp does not allow.
  if (count == 0 || tiles.empty()) return;
  int32_t offered = 0;
  if (DailyManager::Instantiated()) {
    if (auto daily = DailyManager::Instance()) offered = daily->CurrentRewardDay();
  }
  offered = std::clamp(offered, 0, count - 1);
  const int32_t shown = std::min<int32_t>(count, static_cast<int32_t>(tiles.size()));
  // Puts the offered day mid-row but stops at the list's ends: with 10 rewards and 7 tiles, index
  // 5 starts the row at 2, and index 9 at 3, not 6.
  const int32_t first = std::clamp(offered - shown / 2, 0, count - shown);
  for (int32_t i = 0; i < static_cast<int32_t>(tiles.size()); ++i) {
    const Tile& tile = tiles[static_cast<size_t>(i)];
    engine::Image* frame = tile.frame.Get();
    if (!frame) continue;
    frame->gameObject().SetActive(i < shown);
    if (i >= shown) continue;
    const int32_t day = first + i;
    const bool taken = day < offered, today = day == offered;
    frame->texture = taken ? takenFrame : today ? offeredFrame : comingFrame;
    frame->color = taken ? engine::Color{1, 1, 1, 0.55f} : engine::Color{1, 1, 1, 1};
    if (auto* l = tile.day.Get()) {
      l->text = "Day " + std::to_string(day + 1);
      l->color = today ? kit::kGold : kit::kSoftInk;
    }
    if (auto* l = tile.reward.Get()) {
      l->text = std::to_string(rewards[static_cast<size_t>(day)]);
      l->color = taken ? engine::Color{0.6f, 0.97f, 1.0f, 0.45f} : today ? kit::kInk : engine::Color{0.6f, 0.97f, 1.0f, 1};
    }
    if (auto* l = tile.tick.Get()) l->gameObject().SetActive(taken);
  }
}

}  // namespace Quillon::Glidepuck
