/*
 * Ties the in-game screen to the camera fader: opening it fades the dark out and closing it fades
 * the dark in. It also shows the score and turns the pause button into a Pause request.
 */
#include "game/flow/InGameWindow.h"

#include "game/audio/SoundManager.h"
#include "game/flow/GameplayManager.h"

namespace Quillon::Glidepuck {

void InGameWindow::OpenWindow() {
  WindowPopup::OpenWindow();
  if (CameraFader* fader = GameplayManager::Instance()->cameraFader.Get()) fader->FadeOut();
}

void InGameWindow::CloseWindow() {
  WindowPopup::CloseWindow();
  // Requested even when the window was already closed, because the base call's early return does
  // not end this method.
  if (CameraFader* fader = GameplayManager::Instance()->cameraFader.Get()) fader->FadeIn();
}

void InGameWindow::UpdateViewScore(int scorePlayerBottom, int scorePlayerTop) {
  if (engine::TextLabel* bottom = scorePlayerBottomText.Get()) bottom->text = std::to_string(scorePlayerBottom);
  if (engine::TextLabel* top = scorePlayerTopText.Get()) top->text = std::to_string(scorePlayerTop);
}

void InGameWindow::Button_Pause() {
  HudState state = GameplayManager::Instance()->hudState;
  // These states belong to a goal, a result or a continue offer, so the press is dropped without a
  // click sound.
  if (state == HudState::Goal || state == HudState::Finish || state == HudState::Continue) return;
  SoundManager::Instance()->PlayMenuClickSound();
  CloseWindow();
  GameplayManager::Instance()->ChangeHudState(HudState::Pause);
}

}  // namespace Quillon::Glidepuck
