/*
 * Carries a tween from its first update to its completion. Goto takes a position on the tween's
 * own clock, calls Begin once, poses through Apply and finally runs the completion; it checks for
 * a stop in between because those steps can run callbacks.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Time.h"

namespace engine {

Tween::Tween(float seconds) : duration_(seconds) {
  // NaN would pass a plain < 0 test, hence isfinite.
  if (!std::isfinite(seconds) || seconds < 0) {
    throw std::invalid_argument("a tween's duration must be a finite number of seconds >= 0, got " +
                                std::to_string(seconds));
  }
}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  unscaledTime_ = unscaledTime;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
  onComplete_ = std::move(call);
  return *this;
}

Tween& Tween::SetLink(Object& owner) {
  link_ = Ref<Object>(owner);
  return *this;
}

bool Tween::LinkLost() {
  // A tween without a link never counts as lost.
  if (link_ && !*link_) stopped_ = true;
  return stopped_;
}

void Tween::Goto(double seconds) {
  if (isFinished() || LinkLost()) return;
  if (!begun_) {
    begun_ = true;
    Begin();
    if (IsKilled()) return;
  }
  bool atEnd = seconds >= static_cast<double>(duration_) - Time::kDueTolerance;
  // Staying at 1 makes the end pose exact; 0.5 s into a 2 s tween gives 0.25.
  float linear = 1;
  if (!atEnd && duration_ > 0) linear = static_cast<float>(std::clamp(seconds / duration_, 0.0, 1.0));
  Apply(ApplyEase(ease_, linear));
  // The pose may have destroyed the link (a callback inside a sequence).
  if (!atEnd || isFinished() || LinkLost()) return;
  // Set before the call, so a Goto made from inside it returns at once.
  complete_ = true;
  if (onComplete_) {
    // A copy: the call may replace this tween's completion.
    std::function<void()> call = onComplete_;
    call();
  }
}

}  // namespace engine
