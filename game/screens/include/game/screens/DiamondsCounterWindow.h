// DiamondsCounterWindow: the diamond balance above the menus; tapping it in the
// main menu opens the shop. Its counter is also where flying rewards land. A
// screen may stand the counter elsewhere while it is open (MoveTo) and must
// put it back (MoveBack) when it closes.
#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include "game/effects/EffectManager.h"
#include "game/interface/DiamondCounter.h"
#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck {

class DiamondsCounterWindow : public WindowPopup {
 public:
  engine::Ref<DiamondCounter> diamondsCounter;
  // Designer data: the counter's pill (its gem, count and frame), what MoveTo moves.
  engine::Ref<engine::UiRect> pill;
  // Designer data: the pill's gem, beside the count: where a reward flies in.
  engine::Ref<engine::SceneObject> gem;

  // Only in the main menu: the menu's shop button.
  void Button_OnClick();
  // Stands the pill with its centre at `canvasPoint` (reference pixels).
  void MoveTo(engine::Vec2 canvasPoint);
  // Puts the pill back where the designer placed it; a no-op when it was not moved.
  void MoveBack();
  // Aims a flying reward into the pill: at the gem beside the count (the
  // count itself without a gem), dwindling to fit the pill, the count then
  // climbing beside it.
  void AimReward(EffectManager::EffectParametrs& flight);

  // A flying reward's size as it reaches the gem (the pill is about 120 px high).
  static constexpr float kRewardArrivalScale = 0.3f;

 private:
  std::optional<engine::Vec2> home_;  // the pill's own anchored position while it stands elsewhere
};

}  // namespace Quillon::Glidepuck
