// DifficultyWindow: how strong the computer plays, with each level's reward.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/HudState.h"
#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck {

class DifficultyWindow : public WindowPopup {
 public:
  engine::Ref<engine::TextLabel> easyRewardText;
  engine::Ref<engine::TextLabel> normalRewardText;
  engine::Ref<engine::TextLabel> hardRewardText;

  // Shows the reward of each level, then opens.
  void OpenWindow() override;
  void Button_GoBack();
  void Button_Easy_AI();
  void Button_Normal_AI();
  void Button_Hard_AI();

 private:
  void Choose(DifficultyAI difficulty);
};

}  // namespace Quillon::Glidepuck
