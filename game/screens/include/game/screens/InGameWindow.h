// InGameWindow: the screen of a running match - both scores and the pause
// button. While it is open the table is revealed. In a two-player match the
// top player's score is turned to face the top edge.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck {

class InGameWindow : public WindowPopup {
 public:
  engine::Ref<engine::TextLabel> scorePlayerTopText;
  engine::Ref<engine::TextLabel> scorePlayerBottomText;

  void OpenWindow() override;
  // Darkens the table even when the screen was already closed.
  void CloseWindow() override;
  void UpdateViewScore(int scorePlayerBottom, int scorePlayerTop);
  // Ignored during the goal pause, the result and the continue offer.
  void Button_Pause();
};

}  // namespace Quillon::Glidepuck
