// FinishAIWindow: the result of a match against the computer. A win pays the
// difficulty's reward through a flying item into the wallet, can be doubled
// once by a rewarded video and moves the achievements on; a loss ends the
// winning streak. Each reward is recorded with the wallet as decided the
// moment it is decided (a win's with its counters, in one commit) and paid
// when its item lands, so quitting or a killed process never loses or repeats it.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/screens/WindowPopup.h"
#include "game/match/PlayerSide.h"

namespace Quillon::Glidepuck {

class FinishAIWindow : public WindowPopup {
 public:
  // Seconds of game time between the win showing and the reward flying.
  static constexpr float kRewardDelay = 1.5f;

  engine::Ref<engine::TextLabel> titleText;
  engine::Ref<engine::SceneObject> winLineObj;
  engine::Ref<engine::SceneObject> loseLineObj;
  engine::Ref<engine::TextLabel> playerScoreText;
  engine::Ref<engine::TextLabel> aiScoreText;
  engine::Ref<engine::SceneObject> rewardObj;
  engine::Ref<engine::TextLabel> rewardText;
  engine::Ref<engine::SceneObject> doubleRewardObj;
  engine::Ref<engine::SceneObject> restartObj;
  engine::Ref<engine::SceneObject> showAdsObj;

  void OpenWindow(WinnerType winnerType, int bottomPlayerScore, int topPlayerScore);
  using WindowPopup::OpenWindow;
  // Closes, then darkens the table.
  void CloseWindow() override;
  void Button_GoHome();
  void Button_Restart();
  // Asks for the rewarded video; a video watched to the end runs DoubleReward.
  void Button_DoubleReward();
  // The video was watched: the reward flies once more.
  void DoubleReward();

  bool canDouble() const { return canDoubleReward; }

 private:
  int32_t GetReward() const;
  void UpdateView();
  // Stores the win's counters with its decided reward, then reports the achievements.
  void UpdateAchievements();
  // Flies `reward` to the counter; it is paid on landing.
  void StartEffect(int32_t reward);

  bool isPlayerWin = false;
  int32_t playerScore = 0;
  int32_t aiScore = 0;
  bool canDoubleReward = false;
  // The reward decided with the win shown now.
  int32_t decidedReward = 0;
};

}  // namespace Quillon::Glidepuck
