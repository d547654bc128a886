// DiamondCounter: the on-screen diamond balance, on an object that carries a
// TextLabel.
//
// Contract: when enabled it shows the balance at once and follows
// DiamondManager::ChangeDiamondCount until disabled. A change shows at once
// while instantUpdateValue is true; otherwise a decrease shows at once and an
// increase counts up one diamond per step, the first step at once and then one
// step every delayAnimation seconds of game time (so it stands still while the
// game is paused). With longestCountUp set, the wait between steps shortens for
// a large increase so that counting it up takes no longer than that: n diamonds
// wait min(delayAnimation, longestCountUp / n) each, and when that is shorter
// than a frame the label shows the step that is due (several in one frame).
// A new change restarts the count from the number shown. Disabling, and the
// end of a count-up, set instantUpdateValue to false.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/TextLabel.h"

class DiamondCounter : public engine::Component {
 public:
  // Designer data: show the next change at once (screens set it before a credit).
  bool instantUpdateValue = true;
  // Designer data: seconds of game time between two count-up steps.
  float delayAnimation = 0.33f;
  // Designer data: the longest a count-up may take, in seconds of game time
  // (e.g. 1.5); 0 leaves every step at delayAnimation.
  float longestCountUp = 0.0f;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnDiamondsChanged();
  // Writes `value` into the label in plain decimal digits.
  void Show(int32_t value);
  // Seconds between two steps of a count-up of `steps` diamonds.
  float StepWait(int64_t steps) const;
  static engine::Routine UpdateViewAnimation(engine::Ref<DiamondCounter> self);

  engine::Ref<engine::TextLabel> text;
  // The balance the running count-up is heading for.
  int32_t newDiamondValue = 0;
  engine::Event<>::Token subscription_ = 0;
  engine::RoutineHandle animation_;
};
