/*
 * Fills the three reward labels from the state machine's table at each opening, and passes the
 * three choices through Choose, which stores the difficulty and asks for the number of goals.
 */
#include "game/screens/DifficultyWindow.h"

#include "game/audio/SoundManager.h"
#include "game/screens/ScreenFlow.h"

namespace Quillon::Glidepuck {

void DifficultyWindow::OpenWindow() {
  const AIRewardAsset& rewards = ScreenFlow::Current().aiRewardAsset;
  if (engine::TextLabel* l = easyRewardText.Get()) l->text = std::to_string(rewards.easyReward);
  if (engine::TextLabel* l = normalRewardText.Get()) l->text = std::to_string(rewards.normalReward);
  if (engine::TextLabel* l = hardRewardText.Get()) l->text = std::to_string(rewards.hardReward);
  WindowPopup::OpenWindow();
}

void DifficultyWindow::Button_GoBack() { ClickCloseAndGo(HudState::ChooseMode); }
void DifficultyWindow::Button_Easy_AI() { Choose(DifficultyAI::Easy); }
void DifficultyWindow::Button_Normal_AI() { Choose(DifficultyAI::Normal); }
void DifficultyWindow::Button_Hard_AI() { Choose(DifficultyAI::Hard); }

void DifficultyWindow::Choose(DifficultyAI difficulty) {
  SoundManager::Instance()->PlayMenuClickSound();
  // FinishAIWindow reads this field after the match to pick the reward, so it is stored before the
  // flow moves on.
  ScreenFlow::Current().difficulty = difficulty;
  CloseWindow();
  ScreenFlow::Current().ChangeHudState(HudState::NumberOfGoals);
}

}  // namespace Quillon::Glidepuck
