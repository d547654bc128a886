// GameConstructor: the theme values a content tool may change to make a variant
// of the game - the main menu's title, the background music, the puck and stick
// artwork and the mixer levels.
//
// Contract:
// - A self-creating persistent singleton copied from the object template
//   "GameConstructor" (RegisterGameConstructorTemplate, in
//   GameConstructorTemplate.h, fills it from designer data). Its values are
//   set on the template and never changed while the game runs.
// - The audio managers read musicMain and the three levels from Instance().
// - The static lookups by field name (ThemeLookup) read the singleton,
//   creating it first when needed. Fields: gameTitle, musicMain, puck,
//   strickerPlayerOne, strickerPlayerTwo, MUSIC_DB, SOUND_MENU_DB,
//   SOUND_GAME_DB, the constant MUTE and the inherited Persistent flag.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "game/foundation/PrefabAttribute.h"
#include "game/foundation/SingletonPrefab.h"
#include "game/theme/AssetRef.h"
#include "game/theme/FieldTable.h"
#include "game/theme/FieldValue.h"
#include "game/theme/GameConstructorError.h"
#include "game/theme/ThemeLookup.h"

namespace Quillon::Glidepuck {

class GameConstructor : public Quillon::Utils::SingletonPrefab<GameConstructor>,
                        public Quillon::GameConstructor::ThemeLookup<GameConstructor> {
 public:
  static constexpr Quillon::Utils::PrefabAttribute Prefab{"GameConstructor"};

  // Title shown in the main menu (through a TextSettingsType on "gameTitle").
  std::string gameTitle;
  // Background music, looped by the music manager.
  std::shared_ptr<engine::AudioClip> musicMain;
  // Puck artwork; replaceable by the content tool, not read by the running game.
  Quillon::GameConstructor::AssetRef puck;
  // Stick sprite of player 1; replaceable, not read by the running game.
  Quillon::GameConstructor::AssetRef strickerPlayerOne;
  // Stick sprite of player 2; replaceable, not read by the running game.
  Quillon::GameConstructor::AssetRef strickerPlayerTwo;
  // Music level in dB while music is on.
  float MUSIC_DB = -13;
  // Effects level in dB outside play.
  float SOUND_MENU_DB = 0;
  // Effects level in dB during play.
  float SOUND_GAME_DB = -12;
  // Level in dB of a silenced channel.
  static constexpr float MUTE = -80;

  // Lookups by field name (GetValue<T>, GetString, GetColor, GetTexture, Read)
  // come from ThemeLookup. The table of this class's fields by name, with the
  // marker attributes standing on them (ContentReplace on the artwork):
  static const Quillon::GameConstructor::FieldTable<GameConstructor>& Fields();
};

}  // namespace Quillon::Glidepuck
