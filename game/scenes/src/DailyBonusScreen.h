// The daily bonus screen of the game scene: a dimmed backdrop that keeps the
// main menu beneath from taking taps, the panel with the day, the streak row,
// the reward and the two buttons.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/screens/DailyBonusWindow.h"

namespace Quillon::Glidepuck::daily {

// `rewards`: each streak day's reward, day 1 first.
DailyBonusWindow& BuildDailyBonusScreen(engine::SceneObject& canvas, const std::vector<int32_t>& rewards);

}  // namespace Quillon::Glidepuck::daily
