#include "game/screens/FinishAIWindow.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/WriteBatch.h"
#include "game/ads/AdManager.h"
#include "game/audio/SoundManager.h"
#include "game/economy/DiamondManager.h"
#include "game/effects/EffectManager.h"
#include "game/screens/ScreenFlow.h"
#include "ResultScreenSteps.h"
#include "game/foundation/PrefsX.h"
#include "game/foundation/Vars.h"
#include "game/match/Gamefield.h"
#include "game/services/AchievmentManager.h"
#include "engine/core/UiRect.h"
#include "game/interface/DiamondCounter.h"
#include "game/screens/DiamondsCounterWindow.h"
#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck {

namespace {
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

// A counter moved on by `added`, held at the top of the 32-bit range.
int32_t CountOn(int32_t counter, int32_t added) {
  // The sum is taken in 64 bits, where it cannot overflow: 2147483640 plus 10 gives 2147483647
  // instead of wrapping to a negative count.
  return static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(counter) + added, std::numeric_limits<int32_t>::max()));
}
}  // namespace

void FinishAIWindow::OpenWindow(WinnerType winnerType, int bottomPlayerScore, int topPlayerScore) {
  playerScore = bottomPlayerScore;
  aiScore = topPlayerScore;
  // Set afresh at each opening, so a doubling used up after an earlier win is available again
  // after this one.
  isPlayerWin = canDoubleReward = winnerType == WinnerType::BottomPlayer;
  results::CloseInGameAndDarken();
  Gamefield::Instance()->ClearGameField();
  if (isPlayerWin) {
    SetActive(winLineObj, true);
    SetActive(loseLineObj, false);
    SoundManager::Instance()->PlayWinSound();
    UpdateAchievements();
    // UpdateAchievements has just filled decidedReward, so it must run before this read. The copy
    // keeps the delayed flight on the amount that was saved.
    const int32_t reward = decidedReward;
    Invoke("StartEffect", kRewardDelay, [this, reward] { StartEffect(reward); });
  } else {
    // An interstitial, paced; nothing waits for its result.
    if (auto ads = Quillon::Ads::AdManager::Instance()) ads->ShowFull(nullptr, nullptr);
    SetActive(winLineObj, false);
    SetActive(loseLineObj, true);
    // A loss ends the run of wins, so the next win counts as 1.
    Quillon::Utils::PrefsX::SetInt(Vars::COUNT_WITHOUT_LOSE, 0);
    SoundManager::Instance()->PlayLoseSoudn();
  }
  UpdateView();
  WindowPopup::OpenWindow();
}

// The base close does nothing on a closed screen, but the darkening still runs.
void FinishAIWindow::CloseWindow() {
  WindowPopup::CloseWindow();
  results::Darken();
}

void FinishAIWindow::Button_GoHome() { results::GoHome(*this); }
void FinishAIWindow::Button_Restart() { ClickCloseAndGo(HudState::Play); }

void FinishAIWindow::Button_DoubleReward() {
  // Refuses after a loss and once the reward has been doubled, before a video is spent on it.
  if (!canDoubleReward) return;
  auto ads = Quillon::Ads::AdManager::Instance();
  if (!ads) return;
  engine::Ref<FinishAIWindow> self(this);
  ads->ShowRewarded(
      [self] {
        if (FinishAIWindow* w = self.Get()) w->DoubleReward();
      },
      nullptr);
}

int32_t FinishAIWindow::GetReward() const {
  const ScreenFlow& gm = ScreenFlow::Current();
  switch (gm.difficulty) {
    case DifficultyAI::Easy: return gm.aiRewardAsset.easyReward;
    case DifficultyAI::Normal: return gm.aiRewardAsset.normalReward;
    case DifficultyAI::Hard: return gm.aiRewardAsset.hardReward;
    default: return 0;
  }
}

void FinishAIWindow::UpdateView() {
  if (auto* l = titleText.Get()) l->text = isPlayerWin ? "Win" : "Lose";
  if (auto* l = playerScoreText.Get()) l->text = std::to_string(playerScore);
  if (auto* l = aiScoreText.Get()) l->text = std::to_string(aiScore);
  if (isPlayerWin) {
    SetActive(rewardObj, true);
    // On a win, a cleared canDoubleReward means the doubling has happened: a reward of 20 reads 20
    // at first and 40 afterwards.
    if (auto* l = rewardText.Get()) l->text = std::to_string(canDoubleReward ? GetReward() : 2 * GetReward());
    SetActive(doubleRewardObj, canDoubleReward);
    SetActive(showAdsObj, canDoubleReward);
    SetActive(restartObj, false);
  } else {
    SetActive(rewardObj, false);
    SetActive(doubleRewardObj, false);
    SetActive(showAdsObj, false);
    SetActive(restartObj, true);
  }
}

void FinishAIWindow::UpdateAchievements() {
  namespace Prefs = Quillon::Utils;
  // Includes the win being settled: a stored 2 becomes 3 here and reaches the three-wins report
  // below.
  const int32_t wins = CountOn(Prefs::PrefsX::GetInt(Vars::COUNT_WITHOUT_LOSE, 0), 1);
  const int32_t goals = CountOn(Prefs::PrefsX::GetInt(Vars::PLAYER_GOALS_AI, 0), playerScore);
  // The win's counters and its reward reach the store in one commit, before
  // anything is reported: a game closed or killed from here on pays the reward
  // exactly once (on landing, at quit, or at the next start).
  decidedReward = GetReward();
  engine::WriteBatch win;
  win.SetInt(Vars::COUNT_WITHOUT_LOSE, wins).SetInt(Vars::PLAYER_GOALS_AI, goals);
  if (auto wallet = DiamondManager::Instance()) {
    // The wallet gets the counters together with the credit; the branch below commits the counters
    // alone when there is no wallet.
    wallet->DecideCredit(decidedReward, win);
  } else if (!engine::Prefs().Commit(win)) {
    engine::Log::Error("FinishAIWindow: the counters of the win could not be saved");
  }

  AchievmentManager& achievements = *AchievmentManager::Instance();
  achievements.OnFinishGame_VersusAi(ScreenFlow::Current().difficulty);
  if (aiScore == 0) achievements.OnFinisGame_WithoutGoalsVsAi();
  // Tested for equality, so the fourth win in a row does not report it again.
  if (wins == 3) achievements.OnFinishGame_3TimesWithoutLose();
  if (ScreenFlow::Current().countGoals == 30) achievements.OnFinishGame_30Goals();
  // The higher mark is tested first and hides the lower: a total of 103 reports the 100 mark, a
  // total of 1002 just the 1000 mark.
  if (goals >= 1000) {
    achievements.OnFinishGame_1000_GoalsToAi();
  } else if (goals >= 100) {
    achievements.OnFinishGame_100_GoalsToAi();
  }
}

void FinishAIWindow::StartEffect(int32_t reward) {
  EffectManager::EffectParametrs flight;
  if (DiamondsCounterWindow* counter = ScreenFlow::Current().gameWindows.diamondsCounterWindow.Get()) {
    counter->AimReward(flight);
  }
  if (engine::TextLabel* label = rewardText.Get()) {
    if (auto* rect = label->gameObject().GetComponent<engine::UiRect>()) flight.source = rect->center();
  }
  flight.text = "+" + std::to_string(reward);
  // The amount decided with the win (or the video) is the one shown and paid.
  flight.endAction = [reward] {
    if (auto wallet = DiamondManager::Instance()) wallet->PayDecidedCredit(reward);
  };
  flight.needScalingTarget = true;
  EffectManager::Instance()->FlyItemUI(flight);
}

void FinishAIWindow::DoubleReward() {
  // Once per win, however many videos were watched.
  if (!canDoubleReward) return;
  // Cleared before UpdateView, which then hides the video offer and shows the doubled total.
  canDoubleReward = false;
  const int32_t reward = GetReward();
  // A second credit of the single amount, since the first has its own flight: 20 and 20 make the
  // 40 shown. The batch is empty because no counters change.
  if (auto wallet = DiamondManager::Instance()) wallet->DecideCredit(reward, {});
  StartEffect(reward);
  UpdateView();
}

}  // namespace Quillon::Glidepuck
