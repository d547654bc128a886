#include "game/screens/PauseWindow.h"

#include "engine/core/Time.h"
#include "game/audio/SoundManager.h"
#include "game/screens/FirstMatchHint.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/InGameWindow.h"
#include "game/screens/WindowPopup.h"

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
  ScreenFlow& gm = ScreenFlow::Current();
  // Resume writes the earlier state back instead of calling ChangeHudState as home and restart do,
  // so it reopens the in-game window itself.
  gm.WriteHudState(gm.prevHudState);
  if (InGameWindow* inGame = gm.gameWindows.inGameWindow.Get()) inGame->OpenWindow();
}

void PauseWindow::Button_HowToPlay() {
  FirstMatchHint::ShowAgain();
  Button_Resume();
}

void PauseWindow::Button_GoHome() {
  SoundManager::Instance()->PlayMenuClickSound();
  CloseWindow();
  ScreenFlow::Current().fromGameExit = true;
  ScreenFlow::Current().ChangeHudState(HudState::MainMenu);
}

void PauseWindow::Button_Restart() {
  SoundManager::Instance()->PlayMenuClickSound();
  CloseWindow();
  ScreenFlow::Current().ChangeHudState(HudState::Play);
}

}  // namespace Quillon::Glidepuck
