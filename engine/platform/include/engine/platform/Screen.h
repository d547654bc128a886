// Screen: facts about the display the game is shown on.
//
// The pixel density comes from SDL for the main display when a video device
// is running; headless runs, and a platform that cannot tell, report 0.
// Tests set the density they need for their run; it goes with the run.
#pragma once

#include <optional>

namespace engine {

// Dots per inch of the main display (a phone: 300-500, a desktop monitor:
// about 96), or 0 when unknown.
float ScreenDpi();

// Makes ScreenDpi() report `dpi` (std::nullopt: ask the platform again).
void SetScreenDpiOverride(std::optional<float> dpi);

}  // namespace engine
