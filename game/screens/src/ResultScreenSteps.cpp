/*
 * Bundles the closing and darkening steps around a match result. The fader and the in-game window
 * may be absent and are then skipped, but a ScreenFlow must exist, as Current() does not accept a
 * missing one.
 */
#include "ResultScreenSteps.h"

#include "game/audio/SoundManager.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/InGameWindow.h"
#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck::results {

void Darken() {
  if (CameraFader* fader = ScreenFlow::Current().cameraFader.Get()) fader->FadeIn();
}

void CloseInGameAndDarken() {
  if (InGameWindow* inGame = ScreenFlow::Current().gameWindows.inGameWindow.Get()) inGame->CloseWindow();
  Darken();
}

void GoHome(WindowPopup& screen) {
  SoundManager::Instance()->PlayMenuClickSound();
  if (InGameWindow* inGame = ScreenFlow::Current().gameWindows.inGameWindow.Get()) inGame->CloseWindow();
  screen.CloseWindow();
  // Raised before the state change, so the flag is already true while the switch to the main menu
  // runs.
  ScreenFlow::Current().fromGameExit = true;
  ScreenFlow::Current().ChangeHudState(HudState::MainMenu);
}

}  // namespace Quillon::Glidepuck::results
