/*
 * Stores the chosen goal count and starts the match, or steps back to the screen the player came
 * from: difficulty against the computer, mode choice otherwise.
 */
#include "game/flow/NumberOfGoalsWindow.h"

#include "game/audio/SoundManager.h"
#include "game/flow/GameplayManager.h"

namespace Quillon::Glidepuck {

void NumberOfGoalsWindow::Button_GoBack() {
  bool againstComputer = GameplayManager::Instance()->gameType == GameType::PlayerVsAI;
  ClickCloseAndGo(againstComputer ? HudState::DifficultyAi : HudState::ChooseMode);
}

void NumberOfGoalsWindow::Button_SetGoals_Start(int numberGoals) {
  SoundManager::Instance()->PlayMenuClickSound();
  // Must precede the change to Play, which starts the new game at once.
  GameplayManager::Instance()->countGoals = numberGoals;
  CloseWindow();
  GameplayManager::Instance()->ChangeHudState(HudState::Play);
}

}  // namespace Quillon::Glidepuck
