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

#include <string>

namespace engine {
class Engine;
}

namespace Quillon::Glidepuck {

// assets/theme.json of the source tree.
std::string DefaultThemePath();

// Registers (or replaces) the template "GameConstructor" with `engine`. Throws
// std::runtime_error naming the file and the member when `themePath` cannot be
// read, a value has the wrong type, or a name matches no sound or picture.
void RegisterGameConstructorTemplate(engine::Engine& engine, const std::string& themePath = DefaultThemePath());

}  // namespace Quillon::Glidepuck
