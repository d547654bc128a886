#include "game/screens/MainMenuWindow.h"

#include "game/audio/SoundManager.h"
#include "game/screens/QuitQuestionWindow.h"
#include "game/screens/ScreenFlow.h"
#include "game/services/GpGames.h"
#include "game/services/RateUsManager.h"

namespace Quillon::Glidepuck {

void MainMenuWindow::Button_Play() { ClickCloseAndGo(HudState::ChooseMode); }
void MainMenuWindow::Button_Customization() { ClickCloseAndGo(HudState::Customization); }
void MainMenuWindow::Button_Shop() { ClickCloseAndGo(HudState::Shop); }

void MainMenuWindow::Button_ShowAchievements() {
  SoundManager::Instance()->PlayMenuClickSound();
  Quillon::Utils::GpGames::ShowAchievementsUI();
}

void MainMenuWindow::Button_RateUs() {
  if (auto rating = RateUsManager::Instance()) rating->RateUsAction();
}

void MainMenuWindow::Button_ExitGame() {
  SoundManager::Instance()->PlayMenuClickSound();
  if (QuitQuestionWindow* question = ScreenFlow::Current().gameWindows.quitQuestionWindow.Get()) {
    question->OpenWindow();
  } else {
    QuitQuestionWindow::LeaveGame();
  }
}

}  // namespace Quillon::Glidepuck
