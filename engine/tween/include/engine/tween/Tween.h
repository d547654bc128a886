// Tween module: values animated over time (the flying reward, pulses).
//
// Contract:
// - A tween is built first (ease, clock, completion, link), then handed to
//   PlayTween (TweenSystem.h), which owns it from then on and returns a
//   TweenHandle.
// - The TweenSystem advances playing tweens once per frame, after the
//   routines (EngineSystem::LateFrame). A tween's first update, in the first
//   LateFrame after it was played, poses it at its start (callbacks placed at
//   0 fire then); every later frame moves it on by Time::deltaTime(), or by
//   Time::unscaledDeltaTime() after SetUpdate(true), so an unscaled tween keeps
//   going while the time scale is 0.
// - When its time reaches its duration it is posed exactly at its end, then
//   its OnComplete runs once and the system drops it.
// - A tween linked to an object (property, scale and path tweens link to their
//   target; SetLink adds one) stops silently, without OnComplete, once that
//   object is destroyed. Targets are held by Ref, never by pointer.
// - Killing (TweenHandle::Kill) stops it at once without OnComplete; it is
//   safe from inside the tween's own callbacks.
// - Inside a Sequence a tween runs on the sequence's clock: its own SetUpdate
//   is ignored.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Tween {
 public:
  // `seconds` >= 0; throws std::invalid_argument otherwise.
  explicit Tween(float seconds);
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Length in seconds of its clock.
  float duration() const { return duration_; }

  // Shape of the motion; kDefaultEase unless set (a Sequence starts Linear).
  Tween& SetEase(Ease ease);
  Ease ease() const { return ease_; }
  // true: runs on unscaled time, so it keeps going while the time scale is 0.
  Tween& SetUpdate(bool unscaledTime);
  bool unscaledTime() const { return unscaledTime_; }
  // Runs once when the tween reaches its end; replaces an earlier call.
  Tween& OnComplete(std::function<void()> call);
  // Stops the tween silently once `owner` is destroyed (for callbacks that
  // reach into an object).
  Tween& SetLink(Object& owner);

  // Reached its end and ran its completion.
  bool isComplete() const { return complete_; }
  // Will not run any more: complete, killed or its link destroyed.
  bool isFinished() const { return complete_ || stopped_ || IsKilled(); }

 protected:
  // Called once, at the first update: capture start values here.
  virtual void Begin() {}
  // Poses the tween at eased progress `progress` (0..1; OutBack passes a little beyond 1).
  virtual void Apply(float progress) = 0;
  void SetDuration(float seconds) { duration_ = seconds; }
  bool begun() const { return begun_; }

 private:
  friend class Sequence;
  friend class TweenSystem;

  // Moves the tween to `seconds` of its own clock (clamped to 0..duration).
  void Goto(double seconds);
  void Kill() { killed_ = true; }
  // True (and stopped) once the linked object is gone.
  bool LinkLost();
  bool IsKilled() const { return killed_ || (parent_ && parent_->IsKilled()); }

  float duration_;
  Ease ease_ = kDefaultEase;
  bool unscaledTime_ = false;
  std::function<void()> onComplete_;
  std::optional<Ref<Object>> link_;
  const Tween* parent_ = nullptr;  // the sequence holding this tween
  bool begun_ = false;
  bool complete_ = false;
  bool stopped_ = false;
  bool killed_ = false;
};

}  // namespace engine
