#include "game/theme/GameConstructorTemplate.h"

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/content/GameArt.h"
#include "game/content/GameSounds.h"
#include "game/theme/GameConstructor.h"

namespace Quillon::Glidepuck {
namespace {

using Quillon::GameConstructor::AssetRef;
using json = nlohmann::json;

using ClipMember = std::shared_ptr<engine::AudioClip> GameSounds::*;

// The synthesized sounds by the names the designer data uses.
const std::map<std::string, ClipMember>& SoundsByName() {
  static const std::map<std::string, ClipMember> sounds{
      {"clickMenu", &GameSounds::clickMenu}, {"hitBorder", &GameSounds::hitBorder},
      {"puckHit", &GameSounds::puckHit},     {"goal", &GameSounds::goal},
      {"win", &GameSounds::win},             {"lose", &GameSounds::lose},
      {"musicMain", &GameSounds::musicMain},
  };
  return sounds;
}

using PictureMaker = const engine::Texture* (*)();

// The game's pictures by the names the designer data uses; each draws its
// picture on first need (nullptr without a renderer).
const std::map<std::string, PictureMaker>& PicturesByName() {
  static const std::map<std::string, PictureMaker> pictures{
      {"puck", [] { return GameArt::Puck(); }},
      {"striker.bottom", [] { return GameArt::Striker(SidePalette::Bottom); }},
      {"striker.top", [] { return GameArt::Striker(SidePalette::Top); }},
      {"striker.computer", [] { return GameArt::Striker(SidePalette::Computer); }},
  };
  return pictures;
}

// The theme as the designer wrote it; names are resolved when the template is copied.
struct ThemeData {
  std::optional<std::string> gameTitle;
  std::optional<std::string> musicMain;
  std::optional<std::string> puck, strickerPlayerOne, strickerPlayerTwo;
  std::optional<float> musicDb, soundMenuDb, soundGameDb;
};

ThemeData ReadTheme(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("The theme data \"" + path + "\" cannot be read");
  const json root = json::parse(in, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    throw std::runtime_error("The theme data \"" + path + "\" is not a JSON object");
  }
  auto text = [&](const char* member) -> std::optional<std::string> {
    auto it = root.find(member);
    if (it == root.end()) return std::nullopt;
    if (!it->is_string()) throw std::runtime_error("The theme data \"" + path + "\" has a non-text " + member);
    return it->get<std::string>();
  };
  auto number = [&](const char* member) -> std::optional<float> {
    auto it = root.find(member);
    if (it == root.end()) return std::nullopt;
    if (!it->is_number()) throw std::runtime_error("The theme data \"" + path + "\" has a non-number " + member);
    return it->get<float>();
  };
  auto known = [&](std::optional<std::string> name, const char* member, bool sound) {
    if (name && (sound ? SoundsByName().count(*name) : PicturesByName().count(*name)) == 0) {
      throw std::runtime_error("The theme data \"" + path + "\" names an unknown " + (sound ? "sound" : "picture") +
                               " \"" + *name + "\" for " + member);
    }
    return name;
  };
  ThemeData theme;
  theme.gameTitle = text("gameTitle");
  theme.musicMain = known(text("musicMain"), "musicMain", true);
  theme.puck = known(text("puck"), "puck", false);
  theme.strickerPlayerOne = known(text("strickerPlayerOne"), "strickerPlayerOne", false);
  theme.strickerPlayerTwo = known(text("strickerPlayerTwo"), "strickerPlayerTwo", false);
  theme.musicDb = number("MUSIC_DB");
  theme.soundMenuDb = number("SOUND_MENU_DB");
  theme.soundGameDb = number("SOUND_GAME_DB");
  return theme;
}

AssetRef Sprite(const std::optional<std::string>& name) {
  if (!name) return {};
  return AssetRef::Sprite(*name, PicturesByName().at(*name)());
}

void Fill(GameConstructor& constructor, const ThemeData& theme) {
  if (theme.gameTitle) constructor.gameTitle = *theme.gameTitle;
  if (theme.musicMain) constructor.musicMain = GameSounds::Shared().*SoundsByName().at(*theme.musicMain);
  if (theme.puck) constructor.puck = Sprite(theme.puck);
  if (theme.strickerPlayerOne) constructor.strickerPlayerOne = Sprite(theme.strickerPlayerOne);
  if (theme.strickerPlayerTwo) constructor.strickerPlayerTwo = Sprite(theme.strickerPlayerTwo);
  if (theme.musicDb) constructor.MUSIC_DB = *theme.musicDb;
  if (theme.soundMenuDb) constructor.SOUND_MENU_DB = *theme.soundMenuDb;
  if (theme.soundGameDb) constructor.SOUND_GAME_DB = *theme.soundGameDb;
}

}  // namespace

std::string DefaultThemePath() { return std::string(GLIDEPUCK_ASSETS_DIR) + "/theme.json"; }

void RegisterGameConstructorTemplate(engine::Engine& engine, const std::string& themePath) {
  const ThemeData theme = ReadTheme(themePath);
  engine.templates().Register("GameConstructor", [theme](engine::SceneObject& root) {
    Fill(root.AddComponent<GameConstructor>(), theme);
  });
}

}  // namespace Quillon::Glidepuck
