/*
 * Handles the buttons of the mode screen: each closes the screen and requests the next state, and
 * the two mode buttons also record the game type.
 */
#include "game/flow/ChoseModeWindow.h"

#include "game/audio/SoundManager.h"
#include "game/flow/GameplayManager.h"

namespace Quillon::Glidepuck {

void ChoseModeWindow::Button_GoMainMenu() { ClickCloseAndGo(HudState::MainMenu); }

void ChoseModeWindow::Button_Mode_Player_vs_Player() {
  SoundManager::Instance()->PlayMenuClickSound();
  CloseWindow();
  // Stored before the state change because later screens branch on it, such as the goal-count
  // screen's back button.
  GameplayManager::Instance()->gameType = GameType::PlayerVsPlayer;
  GameplayManager::Instance()->ChangeHudState(HudState::ChooseStickSkin);
}

void ChoseModeWindow::Button_Mode_Player_vs_AI() {
  SoundManager::Instance()->PlayMenuClickSound();
  CloseWindow();
  GameplayManager::Instance()->gameType = GameType::PlayerVsAI;
  GameplayManager::Instance()->ChangeHudState(HudState::DifficultyAi);
}

}  // namespace Quillon::Glidepuck
