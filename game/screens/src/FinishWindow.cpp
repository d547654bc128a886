/*
 * Shows the result of a match between two players. Opening closes the running match's screen,
 * clears the field, reports the finished match, fills both halves and moves the diamond counter to
 * its place between them. Closing undoes the move, so the counter stands at home again for the
 * screens that follow.
 */
#include "game/screens/FinishWindow.h"

#include "game/audio/SoundManager.h"
#include "game/screens/DiamondsCounterWindow.h"
#include "game/screens/ScreenFlow.h"
#include "ResultScreenSteps.h"
#include "game/match/Gamefield.h"
#include "game/services/AchievmentManager.h"

namespace Quillon::Glidepuck {

void FinishWindow::OpenWindow(WinnerType winnerType, int bottomPlayerScore, int topPlayerScore) {
  results::CloseInGameAndDarken();
  Gamefield::Instance()->ClearGameField();
  AchievmentManager::Instance()->OnFinishGame_PlayerVsPlayerComplete();
  SoundManager::Instance()->PlayWinSound();
  if (auto* l = playerBottom_Score.Get()) l->text = std::to_string(bottomPlayerScore);
  if (auto* l = playerTop_Score.Get()) l->text = std::to_string(topPlayerScore);
  // A winner type other than BottomPlayer counts as a win for the top, so the two titles are
  // opposite in every case.
  bool bottomWon = winnerType == WinnerType::BottomPlayer;
  if (auto* l = playerTopTitleText.Get()) l->text = bottomWon ? "Lose" : "Win";
  if (auto* l = playerBottom_TitleText.Get()) l->text = bottomWon ? "Win" : "Lose";
  if (engine::SceneObject* title = playerTopTitle.Get()) {
    bool twoPlayers = ScreenFlow::Current().gameType == GameType::PlayerVsPlayer;
    // Negative on both axes is a half turn, not a mirror image, so the title stays readable from
    // the opposite side.
    title->transform().SetLocalScale(twoPlayers ? engine::Vec3{-1, -1, 1} : engine::Vec3{1, 1, 1});
  }
  // Off the top player's half, where it would read upside down for them.
  DiamondsCounterWindow* counter = ScreenFlow::Current().gameWindows.diamondsCounterWindow.Get();
  if (engine::UiRect* place = counterPlace.Get(); place && counter) counter->MoveTo(place->unscaledRect().Center());
  WindowPopup::OpenWindow();
}

void FinishWindow::CloseWindow() {
  // Needs no check that the counter was moved: MoveBack leaves the position alone when no home was
  // recorded.
  if (DiamondsCounterWindow* counter = ScreenFlow::Current().gameWindows.diamondsCounterWindow.Get()) {
    counter->MoveBack();
  }
  WindowPopup::CloseWindow();
  results::Darken();
}

void FinishWindow::Button_GoHome() { results::GoHome(*this); }
void FinishWindow::Button_Restart() { ClickCloseAndGo(HudState::Play); }

}  // namespace Quillon::Glidepuck
