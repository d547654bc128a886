#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/UiRect.h"

namespace engine {
namespace {

// Times closer than this count as equal (float keys against accumulated frame
// time), the same tolerance as timed waits so both end on the same frame.
constexpr double kEps = Time::kDueTolerance;

// Names of the events of `clip` inside the window from `a` (exclusive, or
// inclusive when `fromStart`) to `b` (inclusive), in time order. They point
// into the clip, which stays as it is while its events are sent (states are
// only ever added, each at an address of its own).
void Collect(const AnimationClip& clip, double a, double b, bool fromStart, std::vector<const std::string*>& out) {
  for (const AnimationEvent& e : clip.events) {
    bool afterStart = fromStart ? e.time >= a - kEps : e.time > a + kEps;
    if (afterStart && e.time <= b + kEps) out.push_back(&e.name);
  }
}

}  // namespace

void Animator::AddState(const std::string& name, AnimationClip clip, float stateSpeed) {
  std::string where = "Animator on \"" + gameObject().Path() + "\": ";
  if (name.empty() || name == kAnyState) throw std::invalid_argument(where + "\"" + name + "\" cannot name a state.");
  if (IndexOf(name) >= 0) throw std::invalid_argument(where + "state \"" + name + "\" already exists.");
  if (!std::isfinite(stateSpeed) || stateSpeed < 0) {
    throw std::invalid_argument(where + "state \"" + name + "\" has speed " + std::to_string(stateSpeed) +
                                "; speeds are >= 0.");
  }
  // Named before Validate, which puts the clip's name in its messages; the warning about missing
  // targets uses it too.
  if (clip.name.empty()) clip.name = name;
  clip.Validate();
  // Every check has passed by now, so a throw above leaves the animator as it was. States are only
  // ever appended, which keeps the indices held by transitions, `default_` and `current_` valid.
  states_.push_back(std::make_unique<State>(State{name, std::move(clip), stateSpeed}));
  if (default_ < 0) default_ = 0;
  if (current_ < 0) Enter(default_);
}

void Animator::SetDefaultState(const std::string& name) {
  int index = IndexOf(name);
  if (index < 0) {
    throw std::invalid_argument("Animator on \"" + gameObject().Path() + "\" has no state \"" + name + "\".");
  }
  // Not played yet: start in the new default rather than the old one.
  bool untouched = entryPending_ && current_ == default_;
  default_ = index;
  if (untouched) Enter(default_);
}

void Animator::AddTransition(const std::string& from, const std::string& to, AnimatorCondition condition,
                             bool exitTime) {
  std::string where = "Animator on \"" + gameObject().Path() + "\": transition \"" + from + "\" -> \"" + to + "\" ";
  // -1 stands for any state. AddState refuses that reserved name, so it cannot also mean a real
  // one.
  int fromIndex = from == kAnyState ? -1 : IndexOf(from);
  if (from != kAnyState && fromIndex < 0) throw std::invalid_argument(where + "starts at an unknown state.");
  int toIndex = IndexOf(to);
  if (toIndex < 0) throw std::invalid_argument(where + "leads to an unknown state.");
  if (condition.kind == AnimatorCondition::Kind::None && !exitTime) {
    throw std::invalid_argument(where + "needs a condition or exit time.");
  }
  if (condition.kind != AnimatorCondition::Kind::None && condition.parameter.empty()) {
    throw std::invalid_argument(where + "has a condition without a parameter name.");
  }
  transitions_.push_back({fromIndex, toIndex, std::move(condition), exitTime});
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::Play(const std::string& state) {
  int index = IndexOf(state);
  if (index < 0) {
    Log::Error("Animator on \"" + gameObject().Path() + "\" has no state \"" + state + "\" to play.");
    return;
  }
  Enter(index);
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return current_ >= 0 ? states_[current_]->name : none;
}

bool Animator::HasState(const std::string& name) const { return IndexOf(name) >= 0; }

float Animator::normalizedTime() const {
  if (current_ < 0) return 0;
  float length = states_[current_]->clip.length;
  // Uses the total time since entry, not the wrapped position, so a looping clip goes past 1: 5 s
  // into a 2 s loop gives 2.5.
  return length > 0 ? static_cast<float>(elapsed_ / length) : 1.0f;
}

int Animator::AddEventListener(const std::string& eventName, std::function<void()> listener) {
  int id = nextListenerId_++;
  auto listeners = std::make_shared<std::vector<Listener>>(*listeners_);
  listeners->push_back({id, eventName, std::move(listener)});
  listeners_ = std::move(listeners);
  return id;
}

void Animator::RemoveEventListener(int id) {
  auto listeners = std::make_shared<std::vector<Listener>>(*listeners_);
  std::erase_if(*listeners, [&](const Listener& l) { return l.id == id; });
  listeners_ = std::move(listeners);
}

void Animator::OnEnable() {
  if (default_ >= 0) Enter(default_);
}

int Animator::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i]->name == name) return static_cast<int>(i);
  }
  return -1;
}

void Animator::Enter(int state) {
  current_ = state;
  time_ = 0;
  elapsed_ = 0;
  // Nothing is sampled or sent here, so this can be called from inside a callback; the entry pass
  // waits for RunEntry.
  entryPending_ = true;
  ++generation_;
}

void Animator::Evaluate(float deltaSeconds) {
  if (current_ < 0) return;
  // The entry pass ignores `deltaSeconds`: the state shows time 0 for this evaluation and starts
  // moving in the next one.
  if (entryPending_) {
    if (!RunEntry()) return;
  } else {
    double rate = std::max(0.0f, speed) * std::max(0.0f, states_[current_]->speed);
    if (!Advance(static_cast<double>(std::max(0.0f, deltaSeconds)) * rate)) return;
  }
  RunTransitions();
}

bool Animator::RunEntry() {
  entryPending_ = false;
  std::vector<const std::string*> names = std::move(eventNames_);
  names.clear();
  Collect(states_[current_]->clip, 0, 0, true, names);
  if (!Send(names)) return false;
  eventNames_ = std::move(names);
  return WriteTracks(0);
}

bool Animator::Advance(double delta) {
  const AnimationClip& clip = states_[current_]->clip;
  double length = clip.length;
  std::vector<const std::string*> names = std::move(eventNames_);
  names.clear();
  if (delta > 0) {
    elapsed_ += delta;
    if (clip.loop && length > kEps) {
      // Every pass over the end fires the events up to `length`, then those from 0.
      double position = time_, remaining = delta;
      bool fromStart = false;
      for (;;) {
        double end = position + remaining;
        if (end < length - kEps) {
          Collect(clip, position, end, fromStart, names);
          time_ = end;
          break;
        }
        Collect(clip, position, length, fromStart, names);
        remaining = std::max(0.0, end - length);
        position = 0;
        fromStart = true;
      }
    } else {
      double end = time_ + delta;
      if (end > length - kEps) end = length;
      Collect(clip, time_, end, false, names);
      time_ = end;
    }
  }
  if (!Send(names)) return false;
  eventNames_ = std::move(names);
  return WriteTracks(time_);
}

bool Animator::RunTransitions() {
  const State& state = *states_[current_];
  bool clipEnded = elapsed_ >= state.clip.length - kEps;
  for (int from : {-1, current_}) {
    for (const Transition& t : transitions_) {
      if (t.from != from) continue;
      if (from < 0 && t.to == current_) continue;
      if (t.exitTime && !clipEnded) continue;
      const AnimatorCondition& c = t.condition;
      if (c.kind == AnimatorCondition::Kind::Trigger && !IsTriggerSet(c.parameter)) continue;
      if (c.kind == AnimatorCondition::Kind::Bool && GetBool(c.parameter) != c.expected) continue;
      if (c.kind == AnimatorCondition::Kind::Trigger) ResetTrigger(c.parameter);
      Enter(t.to);
      return RunEntry();
    }
  }
  return true;
}

bool Animator::Send(const std::vector<const std::string*>& names) {
  if (names.empty()) return true;
  Ref<Animator> self(this);
  uint64_t generation = generation_;
  // `this` may be gone after any callback: test `self` before touching a member.
  auto live = [&] { return self && generation_ == generation && isActiveAndEnabled(); };
  std::vector<Ref<Component>> receivers = std::move(eventReceivers_);
  for (const std::string* eventName : names) {
    const std::string& name = *eventName;
    receivers.clear();
    for (const auto& c : gameObject().components()) {
      if (dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : receivers) {
      Component* c = ref.Get();
      if (!c || !c->isActiveAndEnabled()) continue;
      dynamic_cast<AnimationEventReceiver*>(c)->OnAnimationEvent(name);
      if (!live()) return false;
    }
    // The list as it is now: a listener may add or remove listeners, or destroy the animator.
    const std::shared_ptr<const std::vector<Listener>> listeners = listeners_;
    for (const Listener& l : *listeners) {
      if (l.eventName != name) continue;
      l.call();
      if (!live()) return false;
    }
  }
  eventReceivers_ = std::move(receivers);
  return true;
}

bool Animator::WriteTracks(double time) {
  Ref<Animator> self(this);
  uint64_t generation = generation_;
  // The reference stays valid if a setter adds states, because each State has its own allocation;
  // it is not used again once `self` is gone.
  const State& state = *states_[current_];
  for (const AnimationTrack& track : state.clip.tracks) {
    WriteTrack(track, track.Sample(static_cast<float>(time)));
    // Activation changes and custom setters run other code.
    if (!self || generation_ != generation) return false;
  }
  // Being disabled midway does not cut the loop short: the remaining tracks are still written, and
  // only then does the evaluation stop.
  return isActiveAndEnabled();
}

void Animator::WriteTrack(const AnimationTrack& track, float value) {
  if (track.property == AnimProperty::Custom) {
    const auto setter = track.setter;  // survives the animator, should the setter end it
    if (setter) (*setter)(value);
    return;
  }
  // Looked up at each write, so a target that is added or renamed later is picked up without any
  // reset.
  SceneObject* target = Resolve(track.path);
  if (!target) {
    const std::string& clip = states_[current_]->clip.name;
    // Warns once per pair of clip and path; otherwise a missing target would log at every
    // evaluation.
    if (warnedPaths_.insert(clip + "\n" + track.path).second) {
      Log::Warning("Animator on \"" + gameObject().Path() + "\": clip \"" + clip + "\" animates \"" + track.path +
                   "\", which is not below it.");
    }
    return;
  }
  Transform& t = target->transform();
  // Read first so that a track for one axis writes the other components back unchanged.
  Vec3 scale = t.localScale();
  Vec3 position = t.localPosition();
  switch (track.property) {
    case AnimProperty::Alpha: {
      CanvasGroup* group = target->GetComponent<CanvasGroup>();
      if (!group) group = &target->AddComponent<CanvasGroup>();
      group->alpha = value;
      break;
    }
    case AnimProperty::ScaleX: t.SetLocalScale({value, scale.y, scale.z}); break;
    case AnimProperty::ScaleY: t.SetLocalScale({scale.x, value, scale.z}); break;
    case AnimProperty::Scale: t.SetLocalScale({value, value, scale.z}); break;
    case AnimProperty::OffsetX:
    case AnimProperty::OffsetY: {
      bool x = track.property == AnimProperty::OffsetX;
      if (UiRect* rect = target->GetComponent<UiRect>()) {
        (x ? rect->anchoredPosition.x : rect->anchoredPosition.y) = value;
      } else {
        (x ? position.x : position.y) = value;
        t.SetLocalPosition(position);
      }
      break;
    }
    case AnimProperty::Rotation: t.SetLocalRotation(value); break;
    case AnimProperty::Active: target->SetActive(value >= 0.5f); break;
    case AnimProperty::Custom: break;
  }
}

SceneObject* Animator::Resolve(const std::string& path) const {
  SceneObject* object = &gameObject();
  // An empty path skips the loop and gives the animator's own object. "Banner/Label" looks for
  // "Banner", moves `start` to 7, then looks for "Label" below it. Among children with the same
  // name the lowest index wins, and a missing step ends the walk with null.
  size_t start = 0;
  while (object && start < path.size()) {
    size_t slash = path.find('/', start);
    std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    start = slash == std::string::npos ? path.size() : slash + 1;
    SceneObject* next = nullptr;
    for (size_t i = 0; i < object->childCount() && !next; ++i) {
      if (object->child(i)->name == name) next = object->child(i);
    }
    object = next;
  }
  return object;
}

}  // namespace engine
