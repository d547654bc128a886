/*
 * Stops game time while the pause screen is open and sets it back to 1 on closing. Resume
 * continues the match, while restart and home go through ChangeHudState and its full state work.
 */
#include "game/flow/PauseWindow.h"

#include "engine/core/Time.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameplayManager.h"

namespace Quillon::Glidepuck {

void PauseWindow::OpenWindow() {
  engine::Time::SetTimeScale(0);
  WindowPopup::OpenWindow();
}

void PauseWindow::CloseWindow() {
  engine::Time::SetTimeScale(1);
  WindowPopup::CloseWindow();
}

void PauseWindow::Button_Resume() {
  SoundManager::Instance()->PlayMenuClickSound();
  CloseWindow();
  GameplayManager& gm = *GameplayManager::Instance();
  // Written directly because ChangeHudState(Play) would call StartNewGame and lose the running
  // match. After Play -> Pause, prevHudState is Play, so that is what returns.
  gm.hudState = gm.prevHudState;
  if (InGameWindow* inGame = gm.gameWindows.inGameWindow.Get()) inGame->OpenWindow();
}

void PauseWindow::Button_GoHome() {
  SoundManager::Instance()->PlayMenuClickSound();
  CloseWindow();
  GameplayManager::Instance()->fromGameExit = true;
  GameplayManager::Instance()->ChangeHudState(HudState::MainMenu);
}

void PauseWindow::Button_Restart() {
  SoundManager::Instance()->PlayMenuClickSound();
  CloseWindow();
  GameplayManager::Instance()->ChangeHudState(HudState::Play);
}

}  // namespace Quillon::Glidepuck
