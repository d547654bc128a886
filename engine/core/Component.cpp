/*
 * Implements what behaviours share: access to the owning object, paired enable and disable hooks,
 * routines, and delayed calls on game time. Routines are handed to the current engine's scheduler,
 * while delayed calls wait in the component's own list until RunDueInvokes finds them due.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name; }
bool Component::CompareTag(const std::string& tag) const { return owner_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && created_ && !destroying_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Only the flag changes while the component is not created, is being destroyed or sits on an
  // inactive object; no hook runs then.
  if (!created_ || destroying_ || !owner_->activeInHierarchy()) return;
  if (value && !enabledNotified_) {
    // Set before the hook runs, so if OnEnable itself disables the component, the nested call sees
    // it as notified and runs OnDisable.
    enabledNotified_ = true;
    OnEnable();
  } else if (!value && enabledNotified_) {
    enabledNotified_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (destroying_ || !owner_->activeInHierarchy()) return {};  // an inactive owner could never resume it
  return Engine::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Current().routines().Stop(handle); }
void Component::StopAllRoutines() { Engine::Current().routines().StopAll(*this); }

// Names need not be unique: a second call under a waiting name is queued beside the first.
void Component::Invoke(const std::string& name, float delaySeconds, std::function<void()> call) {
  invokes_.push_back({name, Time::time() + delaySeconds, 0.0f, std::move(call)});
}

void Component::InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds,
                                std::function<void()> call) {
  // A repeat of 0 marks a one-time call, so zero or negative intervals are raised to a tiny
  // positive one.
  invokes_.push_back({name, Time::time() + delaySeconds, std::max(repeatSeconds, 0.0001f), std::move(call)});
}

void Component::CancelInvoke(const std::string& name) {
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [&](auto& p) { return p.name == name; }),
                 invokes_.end());
}

void Component::CancelInvoke() { invokes_.clear(); }

bool Component::IsInvoking(const std::string& name) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](auto& p) { return p.name == name; });
}

bool Component::IsInvoking() const { return !invokes_.empty(); }

void Component::RunDueInvokes() {
  if (invokes_.empty()) return;
  // A call may destroy this component, so the reference is there to be tested before members are
  // touched again.
  Ref<Component> self(this);
  double now = Time::time();
  // Calls may add or cancel calls: take the due ones out first.
  std::vector<PendingCall> due;
  for (auto it = invokes_.begin(); it != invokes_.end();) {
    if (it->due <= now) {
      due.push_back(*it);
      if (it->repeat > 0) {
        // Counted from the due time, not from now, so late frames cause no drift. Due at 1.0 with
        // repeat 0.5 and now 2.2, it runs once in this pass and is next due at 1.5, catching up
        // one run per pass.
        it->due += it->repeat;
        ++it;
      } else {
        it = invokes_.erase(it);
      }
    } else {
      ++it;
    }
  }
  for (auto& call : due) {
    if (!self || destroying_) return;
    if (call.repeat > 0 && !IsInvoking(call.name)) continue;  // cancelled by an earlier call
    call.call();
  }
}

}  // namespace engine
