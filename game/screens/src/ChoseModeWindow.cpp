/*
 * Records the kind of match that was picked and moves on, two players to the stick skins and a
 * match against the computer to the difficulty.
 */
#include "game/screens/ChoseModeWindow.h"

#include "game/audio/SoundManager.h"
#include "game/screens/ScreenFlow.h"

namespace Quillon::Glidepuck {

void ChoseModeWindow::Button_GoMainMenu() { ClickCloseAndGo(HudState::MainMenu); }

void ChoseModeWindow::Button_Mode_Player_vs_Player() {
  SoundManager::Instance()->PlayMenuClickSound();
  CloseWindow();
  // Set before the state changes, so whatever the new state opens already reads the chosen mode.
  ScreenFlow::Current().gameType = GameType::PlayerVsPlayer;
  ScreenFlow::Current().ChangeHudState(HudState::ChooseStickSkin);
}

void ChoseModeWindow::Button_Mode_Player_vs_AI() {
  SoundManager::Instance()->PlayMenuClickSound();
  CloseWindow();
  ScreenFlow::Current().gameType = GameType::PlayerVsAI;
  ScreenFlow::Current().ChangeHudState(HudState::DifficultyAi);
}

}  // namespace Quillon::Glidepuck
