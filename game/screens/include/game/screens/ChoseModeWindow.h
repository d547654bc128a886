// ChoseModeWindow: two players on one device, or one against the computer.
#pragma once

#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck {

class ChoseModeWindow : public WindowPopup {
 public:
  void Button_GoMainMenu();
  void Button_Mode_Player_vs_Player();
  void Button_Mode_Player_vs_AI();
};

}  // namespace Quillon::Glidepuck
