/*
 * Shows both scores during a match and ties the table's visibility to the screen. Opening turns
 * and colours the top score for the kind of match, then clears the fader's black flag; closing
 * sets it again. The mode is read at opening, so gameType has to be set before then.
 */
#include "game/screens/InGameWindow.h"

#include "engine/core/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/screens/ScreenFlow.h"

namespace Quillon::Glidepuck {

void InGameWindow::OpenWindow() {
  // Two players face each other: the top player's score reads upright from the top edge, in their colour.
  if (engine::TextLabel* top = scorePlayerTopText.Get()) {
    const bool facesTop = ScreenFlow::Current().gameType == GameType::PlayerVsPlayer;
    // Both branches write scale and colour, so a match against the computer undoes what an earlier
    // two-player match left.
    top->gameObject().transform().SetLocalScale(facesTop ? engine::Vec3{-1, -1, 1} : engine::Vec3{1, 1, 1});
    top->color = facesTop ? scoreTopPlayerColor : scoreTopComputerColor;
  }
  WindowPopup::OpenWindow();
  if (CameraFader* fader = ScreenFlow::Current().cameraFader.Get()) fader->FadeOut();
}

void InGameWindow::CloseWindow() {
  WindowPopup::CloseWindow();
  // Stands outside the base close, which returns early on a closed screen, so the table is
  // darkened either way.
  if (CameraFader* fader = ScreenFlow::Current().cameraFader.Get()) fader->FadeIn();
}

void InGameWindow::UpdateViewScore(int scorePlayerBottom, int scorePlayerTop) {
  if (engine::TextLabel* bottom = scorePlayerBottomText.Get()) bottom->text = std::to_string(scorePlayerBottom);
  if (engine::TextLabel* top = scorePlayerTopText.Get()) top->text = std::to_string(scorePlayerTop);
}

void InGameWindow::Button_Pause() {
  HudState state = ScreenFlow::Current().hudState;
  if (state == HudState::Goal || state == HudState::Finish || state == HudState::Continue) return;
  SoundManager::Instance()->PlayMenuClickSound();
  // Closing here also starts the darkening, before the pause state is requested.
  CloseWindow();
  ScreenFlow::Current().ChangeHudState(HudState::Pause);
}

}  // namespace Quillon::Glidepuck
