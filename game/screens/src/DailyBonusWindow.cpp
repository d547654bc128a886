#include "game/screens/DailyBonusWindow.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/UiRect.h"
#include "engine/prefs/Prefs.h"
#include "game/ads/AdManager.h"
#include "game/audio/SoundManager.h"
#include "game/economy/DailyManager.h"
#include "game/economy/DiamondManager.h"
#include "game/effects/EffectManager.h"
#include "game/interface/DiamondCounter.h"
#include "game/screens/DiamondsCounterWindow.h"
#include "game/screens/ScreenFlow.h"

using Quillon::Glidepuck::ScreenFlow;
using Quillon::Glidepuck::SoundManager;

namespace {

// The streak day offered now, 0-based; none outside a run with the manager.
int32_t OfferedDay() {
  // Without a manager the first day stands in, so callers can index and print the result without a
  // check.
  if (!DailyManager::Instantiated()) return 0;
  engine::Ref<DailyManager> daily = DailyManager::Instance();
  return daily ? daily->CurrentRewardDay() : 0;
}

}  // namespace

int32_t DailyBonusWindow::GetReward() const {
  // Besides paying nothing for an empty table, this keeps last from becoming -1, which would give
  // the clamp an upper bound below its lower one.
  if (dailyRewards.empty()) return 0;
  // A stored day past the table (a shorter table in a newer version) is its last day.
  const int32_t last = static_cast<int32_t>(dailyRewards.size()) - 1;
  // With seven rewards last is 6, so an offered day of 9 picks index 6 and a negative day picks
  // index 0.
  const int32_t reward = dailyRewards[static_cast<size_t>(std::clamp(OfferedDay(), 0, last))];
  return isDoubledReward ? reward * 2 : reward;
}

void DailyBonusWindow::ShowButtons(bool shown) {
  if (engine::SceneObject* o = getReward.Get()) o->SetActive(shown);
  if (engine::SceneObject* o = showAds.Get()) o->SetActive(shown);
}

void DailyBonusWindow::OpenWindow() {
  isDoubledReward = false;
  if (engine::TextLabel* l = dayText.Get()) l->text = "Day " + std::to_string(OfferedDay() + 1);
  if (engine::TextLabel* l = rewardText.Get()) l->text = "+" + std::to_string(GetReward());
  ShowButtons(true);
  if (engine::SceneObject* o = collected.Get()) o->SetActive(false);
  WindowPopup::OpenWindow();
}

void DailyBonusWindow::CloseWindow() { WindowPopup::CloseWindow(); }

void DailyBonusWindow::Button_GetBonus() {
  const int32_t reward = GetReward();
  SoundManager::Instance()->PlayMenuClickSound();
  if (reward > 0) {
    EffectManager::EffectParametrs flight;
    if (Quillon::Glidepuck::DiamondsCounterWindow* counter = ScreenFlow::Current().gameWindows.diamondsCounterWindow.Get()) {
      counter->AimReward(flight);
    }
    if (engine::TextLabel* label = rewardText.Get()) {
      if (auto* rect = label->gameObject().GetComponent<engine::UiRect>()) flight.source = rect->center();
    }
    flight.text = "+" + std::to_string(reward);
    flight.needScalingTarget = true;
    const int32_t countRewardDays = static_cast<int32_t>(dailyRewards.size());
    engine::Ref<DailyBonusWindow> self(this);
    flight.endAction = [self, reward, countRewardDays] {
      // The reward and the record that it was paid are stored together, so neither can be had twice.
      engine::WriteBatch claim;
      if (auto daily = DailyManager::Instance()) daily->OnTakeBonus(countRewardDays, claim);
      if (auto wallet = DiamondManager::Instance()) {
        wallet->AddDiamonds(reward, claim);
      } else if (!engine::Prefs().Commit(claim)) {
        engine::Log::Error("DailyBonusWindow: the daily bonus claim could not be saved");
      }
      if (DailyBonusWindow* window = self.Get()) window->CloseWindow();
    };
    EffectManager::Instance()->FlyItemUI(flight);
  }
  ShowButtons(false);
  if (engine::SceneObject* o = collected.Get()) o->SetActive(true);
}

void DailyBonusWindow::Button_WatchAdGetBonus() {
  engine::Ref<Quillon::Ads::AdManager> ads = Quillon::Ads::AdManager::Instance();
  if (!ads) return;
  engine::Ref<DailyBonusWindow> self(this);
  // With no video at all neither runs, and the screen stays as it is.
  ads->ShowRewarded(
      [self] {
        DailyBonusWindow* window = self.Get();
        if (!window) return;
        // Must come before the label and Button_GetBonus, which both go through GetReward: a
        // reward of 50 then reads "+100" and pays 100.
        window->isDoubledReward = true;
        if (engine::TextLabel* l = window->rewardText.Get()) l->text = "+" + std::to_string(window->GetReward());
        window->Button_GetBonus();
      },
      [self] {
        // The flag is still false here, so a canceled video pays the single reward.
        if (DailyBonusWindow* window = self.Get()) window->Button_GetBonus();
      });
}
