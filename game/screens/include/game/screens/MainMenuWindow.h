// MainMenuWindow: the way into a match, the skin store, the shop, the
// achievement list and out of the game.
#pragma once

#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck {

class MainMenuWindow : public WindowPopup {
 public:
  void Button_Play();
  void Button_Customization();
  void Button_Shop();
  // The menu stays open.
  void Button_ShowAchievements();
  // Quits; the menu stays open.
  void Button_ExitGame();
};

}  // namespace Quillon::Glidepuck
