// The game's two scenes, built in code: the boot scene (build index 0) and
// the game scene (build index 1).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DesktopGameServices.h"
#include "engine/platform/PurchaseService.h"

namespace engine {
class Engine;
class ScriptRunner;
}  // namespace engine

namespace Quillon::Glidepuck {

constexpr int kBootSceneIndex = 0;
constexpr int kGameSceneIndex = 1;

// Every designer file the game is built from (assets/theme.json, match.json,
// rewards.json, achievements.json, daily.json, services.json, customization.json).
struct GameDesign;

// How this run departs from the designer data (the program's flags).
struct GameOptions {
  // Ask this online clock for the date of the daily bonus, whatever
  // assets/daily.json says (the online check is then on).
  std::optional<std::string> onlineClockUrl;
  // Where a run with a sound device keeps the sounds it makes, for the next
  // start to read back (GameSounds::PrepareSoon); empty: nowhere. The
  // program gives the user's cache folder (GameSounds::DefaultKeptFolder(identity)).
  std::string soundFolder;
};

// Reads the designer data; the first damage throws engine::DataError, one
// line naming the file and the member.
std::shared_ptr<const GameDesign> LoadGameDesign();

// The desktop game service's catalog from the achievement tables.
engine::DesktopGameServices::Catalog GameServiceCatalog(const GameDesign& design);

// What the store sells: the shop's three store packs (assets/shop.json).
std::vector<engine::StoreProduct> StoreCatalog(const GameDesign& design);

// Registers both scenes and the game's object templates with `engine`, built
// from `design` (read here when not given) and `options`.
void RegisterGameScenes(engine::Engine& engine, std::shared_ptr<const GameDesign> design,
                        const GameOptions& options = {});
void RegisterGameScenes(engine::Engine& engine, const GameOptions& options = {});

// Adds the game's members to the automation script's `state` line.
void RegisterStateMembers(engine::ScriptRunner& runner);

}  // namespace Quillon::Glidepuck
