// NumberOfGoalsWindow: how many goals win the match; choosing one starts it.
#pragma once

#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck {

class NumberOfGoalsWindow : public WindowPopup {
 public:
  // Back to the difficulty against the computer, else to the mode screen.
  void Button_GoBack();
  void Button_SetGoals_Start(int numberGoals);
};

}  // namespace Quillon::Glidepuck
