/*
 * Lets the player choose the match length and carries it to the match through the shared
 * ScreenFlow.
 */
#include "game/screens/NumberOfGoalsWindow.h"

#include "game/audio/SoundManager.h"
#include "game/screens/ScreenFlow.h"

namespace Quillon::Glidepuck {

void NumberOfGoalsWindow::Button_GoBack() {
  bool againstComputer = ScreenFlow::Current().gameType == GameType::PlayerVsAI;
  ClickCloseAndGo(againstComputer ? HudState::DifficultyAi : HudState::ChooseMode);
}

void NumberOfGoalsWindow::Button_SetGoals_Start(int numberGoals) {
  SoundManager::Instance()->PlayMenuClickSound();
  // Stored before the change to Play, so the count is already in place when that change runs.
  ScreenFlow::Current().countGoals = numberGoals;
  CloseWindow();
  ScreenFlow::Current().ChangeHudState(HudState::Play);
}

}  // namespace Quillon::Glidepuck
