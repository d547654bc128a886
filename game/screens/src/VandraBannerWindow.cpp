/*
 * Takes the player to the banner's link or past it; both buttons end at the main menu.
 */
#include "game/screens/VandraBannerWindow.h"

#include "engine/platform/Device.h"
#include "game/audio/SoundManager.h"
#include "game/screens/ScreenFlow.h"

namespace Quillon::Glidepuck {

void VandraBannerWindow::Button_Go() {
  SoundManager::Instance()->PlayMenuClickSound();
  // The link is opened first, then come the same close and change as for Button_Close.
  engine::Device::OpenUrl(androidLink);
  CloseWindow();
  ScreenFlow::Current().ChangeHudState(HudState::MainMenu);
}

void VandraBannerWindow::Button_Close() { ClickCloseAndGo(HudState::MainMenu); }

}  // namespace Quillon::Glidepuck
