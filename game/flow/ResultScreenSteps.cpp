/*
 * Steps shared by the result screens: darkening the view, closing the in-game screen and leaving
 * for the main menu.
 */
#include "game/flow/ResultScreenSteps.h"

#include "game/audio/SoundManager.h"
#include "game/flow/GameplayManager.h"

namespace Quillon::Glidepuck::results {

void Darken() {
  if (CameraFader* fader = GameplayManager::Instance()->cameraFader.Get()) fader->FadeIn();
}

void CloseInGameAndDarken() {
  if (InGameWindow* inGame = GameplayManager::Instance()->gameWindows.inGameWindow.Get()) inGame->CloseWindow();
  // Still needed after the close, which fades only when the scene has an in-game screen.
  Darken();
}

void GoHome(WindowPopup& screen) {
  SoundManager::Instance()->PlayMenuClickSound();
  if (InGameWindow* inGame = GameplayManager::Instance()->gameWindows.inGameWindow.Get()) inGame->CloseWindow();
  screen.CloseWindow();
  // Set before the change because entering the main menu reads it to decide whether the banner is
  // due.
  GameplayManager::Instance()->fromGameExit = true;
  GameplayManager::Instance()->ChangeHudState(HudState::MainMenu);
}

}  // namespace Quillon::Glidepuck::results
