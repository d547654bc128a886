// The object template "GameConstructor": one object carrying the theme values,
// filled from designer data (assets/theme.json).
//
// The data names the music by its name in the game's synthesized sound set
// ("musicMain") and the artwork by the game's picture names ("puck",
// "striker.bottom", "striker.top", "striker.computer"). A member left out
// keeps the constructor's default. The file is read when the template is
// registered, so a bad file is reported at start-up, not when the theme is
// first used.
#pragma once

#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace Quillon::Glidepuck {

// theme.json in the assets folder.
std::string DefaultThemePath();

// The theme as the designer wrote it; names are resolved when the template is
// copied. A member left out stays empty and keeps the constructor's default.
struct ThemeDesign {
  std::optional<std::string> gameTitle;
  std::optional<std::string> musicMain;
  std::optional<std::string> puck, strickerPlayerOne, strickerPlayerTwo;
  std::optional<float> musicDb, soundMenuDb, soundGameDb;

  // Reads `path`. Throws engine::DataError naming the file and the member when
  // the file cannot be read, a value has the wrong type, a level lies outside
  // -80..0 dB, a name matches no sound or picture, or a member is unknown.
  static ThemeDesign Load(const std::string& path);
};

// Registers (or replaces) the template "GameConstructor" with `engine`, read
// from `themePath` (ThemeDesign::Load, which throws on damage).
void RegisterGameConstructorTemplate(engine::Engine& engine, const std::string& themePath = DefaultThemePath());
void RegisterGameConstructorTemplate(engine::Engine& engine, const ThemeDesign& theme);

}  // namespace Quillon::Glidepuck
