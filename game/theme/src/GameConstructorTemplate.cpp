#include "game/theme/GameConstructorTemplate.h"

#include <map>
#include <memory>
#include <optional>

#include "engine/core/AssetPaths.h"
#include "engine/core/DataFile.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/content/GameArt.h"
#include "game/content/GameSounds.h"
#include "game/theme/GameConstructor.h"

namespace Quillon::Glidepuck {
namespace {

using Quillon::GameConstructor::AssetRef;

using ClipMember = std::shared_ptr<engine::AudioClip> GameSounds::*;

// The synthesized sounds by the names the designer data uses.
const std::map<std::string, ClipMember>& SoundsByName() {
  // Holds pointers to members instead of clips, so building the table makes no sound; Fill applies
  // one to the shared GameSounds.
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
  // Lambdas without captures convert to plain function pointers, so building this table draws
  // nothing; Sprite makes the call.
  static const std::map<std::string, PictureMaker> pictures{
      {"puck", [] { return GameArt::Puck(); }},
      {"striker.bottom", [] { return GameArt::Striker(SidePalette::Bottom); }},
      {"striker.top", [] { return GameArt::Striker(SidePalette::Top); }},
      {"striker.computer", [] { return GameArt::Striker(SidePalette::Computer); }},
  };
  return pictures;
}

}  // namespace

ThemeDesign ThemeDesign::Load(const std::string& path) {
  const engine::DataFile file = engine::DataFile::Open(path);
  const engine::DataValue root = file.root();
  auto text = [&](const char* member) -> std::optional<std::string> {
    if (std::optional<engine::DataValue> v = root.Find(member)) return v->AsText();
    return std::nullopt;
  };
  // Mixer levels in decibels: -80 is silence, 0 the clip's own level.
  auto level = [&](const char* member) -> std::optional<float> {
    if (std::optional<engine::DataValue> v = root.Find(member)) return v->AsNumber(engine::DataRange::Between(-80, 0));
    return std::nullopt;
  };
  auto known = [&](const char* member, bool sound) -> std::optional<std::string> {
    std::optional<engine::DataValue> v = root.Find(member);
    if (!v) return std::nullopt;
    const std::string name = v->AsText();
    if ((sound ? SoundsByName().count(name) : PicturesByName().count(name)) == 0) {
      v->Fail(engine::DataErrorKind::NotAnOption, std::string("expected the name of one of the game's ") +
                                                      (sound ? "sounds" : "pictures") + ", got " +
                                                      engine::DataValue::Quote(name));
    }
    return name;
  };
  ThemeDesign theme;
  theme.gameTitle = text("gameTitle");
  theme.musicMain = known("musicMain", true);
  theme.puck = known("puck", false);
  theme.strickerPlayerOne = known("strickerPlayerOne", false);
  theme.strickerPlayerTwo = known("strickerPlayerTwo", false);
  theme.musicDb = level("MUSIC_DB");
  theme.soundMenuDb = level("SOUND_MENU_DB");
  theme.soundGameDb = level("SOUND_GAME_DB");
  file.Finish();
  return theme;
}

namespace {

// The at() call relies on the check made in Load; a ThemeDesign filled in by other means with an
// unknown name throws std::out_of_range here.
AssetRef Sprite(const std::optional<std::string>& name) {
  if (!name) return {};
  return AssetRef::Sprite(*name, PicturesByName().at(*name)());
}

// Only values that are set get copied; for the rest the component keeps what it was constructed
// with.
void Fill(GameConstructor& constructor, const ThemeDesign& theme) {
  if (theme.gameTitle) constructor.gameTitle = *theme.gameTitle;
  // The at() call binds tighter than .*, so the member pointer is looked up first and then applied
  // to the shared sounds.
  if (theme.musicMain) constructor.musicMain = GameSounds::Shared().*SoundsByName().at(*theme.musicMain);
  if (theme.puck) constructor.puck = Sprite(theme.puck);
  if (theme.strickerPlayerOne) constructor.strickerPlayerOne = Sprite(theme.strickerPlayerOne);
  if (theme.strickerPlayerTwo) constructor.strickerPlayerTwo = Sprite(theme.strickerPlayerTwo);
  if (theme.musicDb) constructor.MUSIC_DB = *theme.musicDb;
  if (theme.soundMenuDb) constructor.SOUND_MENU_DB = *theme.soundMenuDb;
  if (theme.soundGameDb) constructor.SOUND_GAME_DB = *theme.soundGameDb;
}

}  // namespace

std::string DefaultThemePath() { return engine::AssetPaths::Resolve("theme.json"); }

// The file is read during this call, so a fault in it shows at registration and not when the
// template is first used.
void RegisterGameConstructorTemplate(engine::Engine& engine, const std::string& themePath) {
  RegisterGameConstructorTemplate(engine, ThemeDesign::Load(themePath));
}

void RegisterGameConstructorTemplate(engine::Engine& engine, const ThemeDesign& theme) {
  // The builder keeps its own copy of the theme, because it can run after the caller's ThemeDesign
  // is gone.
  engine.templates().Register("GameConstructor", [theme](engine::SceneObject& root) {
    Fill(root.AddComponent<GameConstructor>(), theme);
  });
}

}  // namespace Quillon::Glidepuck
