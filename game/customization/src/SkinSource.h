// The customization screen as the skin appliers and the stick chooser reach
// it: through the screen state machine's record of the scene's screens.
#pragma once

#include "game/customization/CustomizationWindow.h"
#include "game/screens/ScreenFlow.h"

namespace Quillon::Glidepuck {

// The scene's customization screen, or nullptr when it has none.
inline CustomizationWindow* TheCustomizationWindow() {
  ScreenFlow* flow = ScreenFlow::Instance();
  return flow ? flow->gameWindows.customizationWindow.Get() : nullptr;
}

}  // namespace Quillon::Glidepuck
