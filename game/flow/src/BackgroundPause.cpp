#include "game/flow/BackgroundPause.h"

#include "game/flow/GameplayManager.h"
#include "game/screens/InGameWindow.h"

namespace Quillon::Glidepuck {

void BackgroundPause::OnApplicationFocus(bool focus) {
  if (!focus) Away();
}

void BackgroundPause::OnApplicationPause(bool paused) {
  if (paused) Away();
}

void BackgroundPause::Away() {
  GameplayManager* gm = GameplayManager::Instance().Get();
  if (!gm) return;
  if (gm->hudState == HudState::Play) {
    PauseNow();
  } else if (ReturnsToPlay(gm->hudState)) {
    pending_ = true;
  }
}

bool BackgroundPause::ReturnsToPlay(HudState state) {
  // The goal pause, and the continue offer with its video: play resumes
  // from them without anyone pressing anything.
  return state == HudState::Goal || state == HudState::Continue;
}

void BackgroundPause::OnFrame() {
  if (!pending_) return;
  GameplayManager* gm = GameplayManager::Instance().Get();
  if (!gm || (!ReturnsToPlay(gm->hudState) && gm->hudState != HudState::Play)) {
    pending_ = false;  // the match ended meanwhile
  } else if (gm->hudState == HudState::Play) {
    PauseNow();
  }
}

void BackgroundPause::PauseNow() {
  pending_ = false;
  GameplayManager* gm = GameplayManager::Instance().Get();
  // Entering Pause opens the pause screen but does not close this one.
  if (InGameWindow* inGame = gm->gameWindows.inGameWindow.Get()) inGame->CloseWindow();
  gm->ChangeHudState(HudState::Pause);
}

}  // namespace Quillon::Glidepuck
