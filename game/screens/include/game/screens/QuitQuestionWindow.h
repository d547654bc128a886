// QuitQuestionWindow: "Quit the game?" with Quit and Stay, asked before the
// game ends - from the main menu's way out (its Exit button, Esc, a
// controller's B) and from the window's close button, over whatever screen is
// in front. While it shows the game underneath stands still.
//
// Quit runs the way out: one interstitial where one is due, then the
// application ends (Device::Quit, which each host defines). Stay closes the
// question and the game goes on as it was.
#pragma once

#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck {

class QuitQuestionWindow : public WindowPopup {
 public:
  // Suspends the game, then the question opens; asking while it shows does nothing.
  void OpenWindow() override;
  // The question closes and the game goes on.
  void CloseWindow() override;

  // Click, close, then the way out (the exit advert where one is due, then quit).
  void Button_Quit();
  // Click, close; the game goes on.
  void Button_Stay();

  // What the window's close button does while the game scene runs: asks,
  // unless the question already shows or an advert or a store dialog is up,
  // when the close quits at once. True when the question was opened.
  bool AnswerClose();

  // The way out, asked or not: one interstitial where one is due, then the application ends.
  static void LeaveGame();

 private:
  // The game was suspended by this question (not by an advert or a dialog).
  bool suspendedGame = false;
};

}  // namespace Quillon::Glidepuck
