// The result screens and the diamond counter of the game scene.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/screens/DiamondsCounterWindow.h"
#include "game/screens/FinishAIWindow.h"
#include "game/screens/FinishWindow.h"

namespace Quillon::Glidepuck::results {

FinishWindow& BuildTwoPlayerResult(engine::SceneObject& canvas);
FinishAIWindow& BuildComputerResult(engine::SceneObject& canvas);
DiamondsCounterWindow& BuildDiamondCounter(engine::SceneObject& canvas);
// Registers "FlyingReward", the item a reward flies as.
void RegisterFlyingReward(engine::Engine& engine);

}  // namespace Quillon::Glidepuck::results
