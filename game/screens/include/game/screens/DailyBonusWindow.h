// DailyBonusWindow: offers the day's diamond reward over the main menu.
//
// Contract: opening shows "Day N" (the streak day, 1-based) and "+reward",
// both buttons visible. Taking flies "+reward" from the reward text into the
// shared balance counter's gem, dwindling to fit it; on landing the wallet is
// credited (the count climbs beside the gem), the claim recorded and the
// screen closed. From the press to the landing the screen shows no buttons
// but, in their place, that the reward is collected. Doubling asks for
// a rewarded video: watched to the end pays twice the reward (the streak still
// moves one day), skipped or failed pays the plain reward, no video leaves the
// screen as it is.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/screens/WindowPopup.h"

class DailyBonusWindow : public Quillon::Glidepuck::WindowPopup {
 public:
  // Designer data: shows "Day {0}".
  engine::Ref<engine::TextLabel> dayText;
  // Designer data: shows "+{reward}"; the flying reward starts at it.
  engine::Ref<engine::TextLabel> rewardText;
  // Designer data: each streak day's reward, day 1 first (every entry positive).
  std::vector<int32_t> dailyRewards;
  // Designer data: the take button and the watch-a-video button.
  engine::Ref<engine::SceneObject> getReward;
  engine::Ref<engine::SceneObject> showAds;
  // Designer data: shown in the buttons' place once the reward is taken.
  engine::Ref<engine::SceneObject> collected;

  void OpenWindow() override;
  void CloseWindow() override;
  void Button_GetBonus();
  void Button_WatchAdGetBonus();

  // The reward the screen offers now (doubled after a watched video).
  int32_t GetReward() const;
  bool isDoubled() const { return isDoubledReward; }

 private:
  void ShowButtons(bool shown);

  bool isDoubledReward = false;
};
