// The game's two scenes, built in code: the boot scene (build index 0) and
// the game scene (build index 1).
#pragma once

#include <memory>

#include "engine/platform/DesktopGameServices.h"

namespace engine {
class Engine;
class ScriptRunner;
}  // namespace engine

namespace Quillon::Glidepuck {

constexpr int kBootSceneIndex = 0;
constexpr int kGameSceneIndex = 1;

// Every designer file the game is built from (assets/theme.json, match.json,
// rewards.json, achievements.json).
struct GameDesign;

// Reads the designer data; the first damage throws engine::DataError, one
// line naming the file and the member.
std::shared_ptr<const GameDesign> LoadGameDesign();

// The desktop game service's catalog from the achievement tables.
engine::DesktopGameServices::Catalog GameServiceCatalog(const GameDesign& design);

// Registers both scenes and the game's object templates with `engine`, built
// from `design` (read here when not given).
void RegisterGameScenes(engine::Engine& engine, std::shared_ptr<const GameDesign> design);
void RegisterGameScenes(engine::Engine& engine);

// Adds the game's members to the automation script's `state` line.
void RegisterStateMembers(engine::ScriptRunner& runner);

}  // namespace Quillon::Glidepuck
