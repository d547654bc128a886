// MainMenuWindow: the way into a match, the skin store, the shop, the
// achievement list, the store's rating page and out of the game (asked
// first, then through one advert, when there is one).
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
  // The store page of this game, to rate it; the menu stays open.
  void Button_RateUs();
  // Asks "Quit the game?" (whose Quit leaves at once or after one
  // interstitial); without the question, leaves so at once. The menu stays open.
  void Button_ExitGame();
};

}  // namespace Quillon::Glidepuck
