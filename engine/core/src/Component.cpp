/*
 * Keeps a component's enabled state and its delayed calls, and hands its routines to the running
 * engine. A change of enabled_ is announced at once only while the component is created, is not
 * being destroyed and has an active owner. Delayed calls wait in a list on the component itself
 * until RunDueInvokes runs those whose time has come.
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
  // The new value is kept even when no callback can run now. enabledNotified_ records which
  // callback came last, so OnEnable and OnDisable alternate here.
  if (!created_ || destroying_ || !owner_->activeInHierarchy()) return;
  if (value && !enabledNotified_) {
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

void Component::Invoke(const std::string& name, float delaySeconds, std::function<void()> call) {
  invokes_.push_back({name, Time::time() + delaySeconds, 0.0f, std::move(call), ++nextInvokeId_});
}

void Component::InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds,
                                std::function<void()> call) {
  // A repeat above zero is what marks a call as repeating, so the floor makes an interval of 0
  // repeat every 0.0001 seconds instead of running once.
  invokes_.push_back(
      {name, Time::time() + delaySeconds, std::max(repeatSeconds, 0.0001f), std::move(call), ++nextInvokeId_});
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
  // A call may destroy this component; the handle is then empty and the loop stops before it
  // touches invokes_ again.
  Ref<Component> self(this);
  double now = Time::time() + Time::kDueTolerance;
  // Calls may add or cancel calls: note the due ones first, then run each one
  // that an earlier call has not cancelled.
  std::vector<uint64_t> due;
  for (const PendingCall& pending : invokes_) {
    if (pending.due <= now) due.push_back(pending.id);
  }
  for (uint64_t id : due) {
    if (!self || destroying_) return;
    auto it = std::find_if(invokes_.begin(), invokes_.end(), [id](const PendingCall& p) { return p.id == id; });
    if (it == invokes_.end()) continue;
    std::function<void()> call = it->call;  // a copy: the call may cancel itself
    if (it->repeat > 0) {
      // Counts on from the old due time, so a late frame adds no drift: a call due at 1.0 with a
      // repeat of 0.5, run at 1.7, is next due at 1.5 and runs again on the next pass. Done before
      // the call, which may invalidate the iterator.
      it->due += it->repeat;
    } else {
      invokes_.erase(it);
    }
    call();
  }
}

}  // namespace engine
