// The game's two scenes, built in code: the boot scene (build index 0) and
// the game scene (build index 1).
#pragma once

namespace engine {
class Engine;
class ScriptRunner;
}  // namespace engine

namespace Quillon::Glidepuck {

constexpr int kBootSceneIndex = 0;
constexpr int kGameSceneIndex = 1;

// Registers both scenes and the game's object templates with `engine`.
void RegisterGameScenes(engine::Engine& engine);

// Adds the game's members to the automation script's `state` line.
void RegisterStateMembers(engine::ScriptRunner& runner);

}  // namespace Quillon::Glidepuck
