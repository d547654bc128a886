// PauseWindow: freezes game time while it is open and offers resume, restart,
// home and how to play.
#pragma once

#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck {

class PauseWindow : public WindowPopup {
 public:
  // Time scale 0, then the screen opens.
  void OpenWindow() override;
  // Time scale 1, then the screen closes.
  void CloseWindow() override;

  void Button_Resume();
  void Button_GoHome();
  void Button_Restart();
  // Resumes with the first-match hint up again, until the striker is touched.
  void Button_HowToPlay();
};

}  // namespace Quillon::Glidepuck
