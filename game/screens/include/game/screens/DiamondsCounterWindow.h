// DiamondsCounterWindow: the diamond balance above the menus; tapping it in the
// main menu opens the shop. Its counter is also where flying rewards land.
#pragma once

#include "engine/core/Ref.h"
#include "game/economy/DiamondCounter.h"
#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck {

class DiamondsCounterWindow : public WindowPopup {
 public:
  engine::Ref<DiamondCounter> diamondsCounter;

  // Only in the main menu: the menu's shop button.
  void Button_OnClick();
};

}  // namespace Quillon::Glidepuck
