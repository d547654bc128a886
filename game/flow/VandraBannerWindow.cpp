/*
 * Both buttons leave the banner for the main menu, and Go opens the link first. ShowBanner has
 * already cleared fromGameExit, so the menu opens this time.
 */
#include "game/flow/VandraBannerWindow.h"

#include "engine/platform/Device.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameplayManager.h"

namespace Quillon::Glidepuck {

void VandraBannerWindow::Button_Go() {
  SoundManager::Instance()->PlayMenuClickSound();
  engine::Device::OpenUrl(androidLink);
  CloseWindow();
  GameplayManager::Instance()->ChangeHudState(HudState::MainMenu);
}

void VandraBannerWindow::Button_Close() { ClickCloseAndGo(HudState::MainMenu); }

}  // namespace Quillon::Glidepuck
