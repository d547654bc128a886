// InGameWindow: the screen of a running match - both scores and the pause
// button. While it is open the table is revealed. In a two-player match the
// top player's score is turned to face the top edge. Each score wears the
// colour of its side: the top one the computer's against the computer, the
// top player's in a two-player match.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck {

class InGameWindow : public WindowPopup {
 public:
  engine::Ref<engine::TextLabel> scorePlayerTopText;
  engine::Ref<engine::TextLabel> scorePlayerBottomText;
  // Designer data: the top score's colour against the computer and against a second player.
  engine::Color scoreTopComputerColor{1, 1, 1, 1};
  engine::Color scoreTopPlayerColor{1, 1, 1, 1};

  void OpenWindow() override;
  // Darkens the table even when the screen was already closed.
  void CloseWindow() override;
  void UpdateViewScore(int scorePlayerBottom, int scorePlayerTop);
  // Ignored during the goal pause, the result and the continue offer.
  void Button_Pause();
};

}  // namespace Quillon::Glidepuck
