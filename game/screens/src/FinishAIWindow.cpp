#include "game/screens/FinishAIWindow.h"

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
#include "game/economy/DiamondCounter.h"
#include "game/screens/DiamondsCounterWindow.h"
#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck {

namespace {
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

void FinishAIWindow::OpenWindow(WinnerType winnerType, int bottomPlayerScore, int topPlayerScore) {
  playerScore = bottomPlayerScore;
  aiScore = topPlayerScore;
  isPlayerWin = canDoubleReward = winnerType == WinnerType::BottomPlayer;
  results::CloseInGameAndDarken();
  Gamefield::Instance()->ClearGameField();
  if (isPlayerWin) {
    SetActive(winLineObj, true);
    SetActive(loseLineObj, false);
    SoundManager::Instance()->PlayWinSound();
    UpdateAchievements();
    Invoke("StartEffect", kRewardDelay, [this] { StartEffect(); });
  } else {
    // An interstitial, paced; nothing waits for its result.
    if (auto ads = Quillon::Ads::AdManager::Instance()) ads->ShowFull(nullptr, nullptr);
    SetActive(winLineObj, false);
    SetActive(loseLineObj, true);
    Quillon::Utils::PrefsX::SetInt(Vars::COUNT_WITHOUT_LOSE, 0);
    SoundManager::Instance()->PlayLoseSoudn();
  }
  UpdateView();
  WindowPopup::OpenWindow();
}

void FinishAIWindow::CloseWindow() {
  WindowPopup::CloseWindow();
  results::Darken();
}

void FinishAIWindow::Button_GoHome() { results::GoHome(*this); }
void FinishAIWindow::Button_Restart() { ClickCloseAndGo(HudState::Play); }

void FinishAIWindow::Button_DoubleReward() {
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
  AchievmentManager& achievements = *AchievmentManager::Instance();
  achievements.OnFinishGame_VersusAi(ScreenFlow::Current().difficulty);
  if (aiScore == 0) achievements.OnFinisGame_WithoutGoalsVsAi();
  int32_t wins = Prefs::PrefsX::GetInt(Vars::COUNT_WITHOUT_LOSE, 0) + 1;
  Prefs::PrefsX::SetInt(Vars::COUNT_WITHOUT_LOSE, wins);
  if (wins == 3) achievements.OnFinishGame_3TimesWithoutLose();
  if (ScreenFlow::Current().countGoals == 30) achievements.OnFinishGame_30Goals();
  int32_t goals = Prefs::PrefsX::GetInt(Vars::PLAYER_GOALS_AI, 0) + playerScore;
  Prefs::PrefsX::SetInt(Vars::PLAYER_GOALS_AI, goals);
  if (goals >= 1000) {
    achievements.OnFinishGame_1000_GoalsToAi();
  } else if (goals >= 100) {
    achievements.OnFinishGame_100_GoalsToAi();
  }
}

void FinishAIWindow::StartEffect() {
  EffectManager::EffectParametrs flight;
  if (DiamondsCounterWindow* counter = ScreenFlow::Current().gameWindows.diamondsCounterWindow.Get()) {
    if (DiamondCounter* label = counter->diamondsCounter.Get()) flight.target = &label->gameObject();
  }
  if (engine::TextLabel* label = rewardText.Get()) {
    if (auto* rect = label->gameObject().GetComponent<engine::UiRect>()) flight.source = rect->center();
  }
  int32_t reward = GetReward();
  flight.text = "+" + std::to_string(reward);
  // The amount is read again on arrival; should the screen be gone by then, the amount shown is paid.
  engine::Ref<FinishAIWindow> self(this);
  flight.endAction = [self, reward] {
    int32_t amount = self ? self->GetReward() : reward;
    if (auto wallet = DiamondManager::Instance()) wallet->SetDiamonds(wallet->Diamonds() + amount);
  };
  flight.needScalingTarget = true;
  EffectManager::Instance()->FlyItemUI(flight);
}

void FinishAIWindow::DoubleReward() {
  // Once per win, however many videos were watched.
  if (!canDoubleReward) return;
  canDoubleReward = false;
  StartEffect();
  UpdateView();
}

}  // namespace Quillon::Glidepuck
