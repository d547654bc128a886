#include "game/screens/MainMenuWindow.h"

#include "engine/platform/Device.h"
#include "game/audio/SoundManager.h"
#include "game/services/GpGames.h"

namespace Quillon::Glidepuck {

void MainMenuWindow::Button_Play() { ClickCloseAndGo(HudState::ChooseMode); }
void MainMenuWindow::Button_Customization() { ClickCloseAndGo(HudState::Customization); }
void MainMenuWindow::Button_Shop() { ClickCloseAndGo(HudState::Shop); }

void MainMenuWindow::Button_ShowAchievements() {
  SoundManager::Instance()->PlayMenuClickSound();
  Quillon::Utils::GpGames::ShowAchievementsUI();
}

void MainMenuWindow::Button_ExitGame() {
  SoundManager::Instance()->PlayMenuClickSound();
  engine::Device::Quit();
}

}  // namespace Quillon::Glidepuck
