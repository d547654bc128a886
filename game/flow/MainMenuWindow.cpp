#include "game/flow/MainMenuWindow.h"

#include "engine/platform/Device.h"
#include "game/audio/SoundManager.h"

namespace Quillon::Glidepuck {

void MainMenuWindow::Button_Play() { ClickCloseAndGo(HudState::ChooseMode); }
void MainMenuWindow::Button_Customization() { ClickCloseAndGo(HudState::Customization); }
void MainMenuWindow::Button_Shop() { ClickCloseAndGo(HudState::Shop); }

void MainMenuWindow::Button_ShowAchievements() {
  SoundManager::Instance()->PlayMenuClickSound();
  // The game-services list opens here once the services are wired in.
}

void MainMenuWindow::Button_ExitGame() {
  SoundManager::Instance()->PlayMenuClickSound();
  engine::Device::Quit();
}

}  // namespace Quillon::Glidepuck
