// Animator: plays animation clips on its object as a small state machine.
//
// Contract:
// - States are named, each holds one clip and a speed. The first state added
//   is the default state unless SetDefaultState names another. The animator
//   (re)starts its default state each time it is enabled, so a screen that is
//   activated again starts from its resting pose. Parameters (triggers, bools)
//   are kept across disable / enable.
// - Playback advances once per frame in AnimationSystem::LateFrame, by game
//   time (Scaled) or by unscaled time (Unscaled), times `speed` and the
//   state's speed. A non-looping clip holds its last pose once it ends. Every
//   evaluation writes the current value of every track.
// - Each evaluation: advance the time, send the events crossed (in time order,
//   once per crossing; an event at 0 fires when the state is entered, one at
//   `length` when the end is reached, and a looping clip fires its events on
//   every loop), write the tracks, then test the transitions. A state entered
//   by a transition or by Play is sampled at time 0 in the frame it is entered.
// - Transitions are instant. At most one fires per evaluation: first those
//   from "Any" (never into the state that is already playing), then those from
//   the current state, each group in the order added. A trigger is consumed
//   by the transition it fires; a trigger that fires nothing stays set until
//   ResetTrigger or until a state offers a transition it satisfies. An exit
//   time transition waits until the current clip has played once through
//   (normalized time >= 1), together with its condition if it has one.
// - Events go to every enabled component of this object that implements
//   AnimationEventReceiver (in component order), then to the listeners
//   registered for that name. A callback may destroy or deactivate the
//   animator, or Play another state: the rest of that evaluation is dropped.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

enum class AnimatorUpdateMode {
  Scaled,    // game time: frozen while the time scale is 0
  Unscaled,  // unscaled time: keeps playing at time scale 0 (pause screens)
};

// What a transition waits for besides (optionally) the end of the clip.
struct AnimatorCondition {
  enum class Kind { None, Trigger, Bool };
  Kind kind = Kind::None;
  std::string parameter;
  bool expected = true;

  // No parameter: only meaningful together with exit time.
  static AnimatorCondition None() { return {}; }
  // Fires when trigger `name` is set; consumes it.
  static AnimatorCondition Trigger(const std::string& name) { return {Kind::Trigger, name, true}; }
  // Holds while bool parameter `name` equals `value`.
  static AnimatorCondition Bool(const std::string& name, bool value) { return {Kind::Bool, name, value}; }
};

class Animator : public Component {
 public:
  // The pseudo state whose transitions are tested from every state.
  static constexpr const char* kAnyState = "Any";

  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Scaled;
  // Playback rate of every state (1 = as authored); values below 0 count as 0.
  float speed = 1;

  // Adds state `name` playing `clip` at `stateSpeed` (>= 0). The clip is checked
  // (AnimationClip::Validate); a bad clip, a repeated or reserved name or a
  // negative speed throws std::invalid_argument.
  void AddState(const std::string& name, AnimationClip clip, float stateSpeed = 1);
  // Makes `name` the state played on enable; throws std::invalid_argument if unknown.
  void SetDefaultState(const std::string& name);
  // Adds a transition from state `from` (or kAnyState) to `to`. Throws
  // std::invalid_argument for unknown states or for a transition that would
  // have neither a condition nor exit time.
  void AddTransition(const std::string& from, const std::string& to, AnimatorCondition condition,
                     bool exitTime = false);

  void SetTrigger(const std::string& name) {
    if (!IsTriggerSet(name)) triggers_.push_back(name);
  }
  void ResetTrigger(const std::string& name) { std::erase(triggers_, name); }
  bool IsTriggerSet(const std::string& name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
  }
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  // False for a parameter never set.
  bool GetBool(const std::string& name) const;

  // Switches to `state` at once and restarts it from time 0 (also when it is
  // the current state); sampled in this frame's animation pass. Unknown names
  // are logged as errors and change nothing.
  void Play(const std::string& state);
  // Name of the playing state; empty when no state was added.
  const std::string& currentState() const;
  bool HasState(const std::string& name) const;
  // True once the animator has a state to play.
  bool isInitialized() const { return !states_.empty(); }
  // Seconds played in the current state (looping clips count every loop).
  double stateTime() const { return elapsed_; }
  // stateTime / clip length: 0 at the start, 1 at the end of one pass (1 for a zero-length clip).
  float normalizedTime() const;

  // Calls `listener` whenever event `eventName` fires; returns an id for RemoveEventListener.
  int AddEventListener(const std::string& eventName, std::function<void()> listener);
  void RemoveEventListener(int id);

  // One step of playback by `deltaSeconds` of the clock chosen by updateMode.
  // AnimationSystem calls it every frame; tests may call it directly.
  void Evaluate(float deltaSeconds);

  void OnEnable() override;

 private:
  struct State {
    std::string name;
    AnimationClip clip;
    float speed = 1;
  };
  struct Transition {
    int from;  // -1: any state
    int to;
    AnimatorCondition condition;
    bool exitTime;
  };
  struct Listener {
    int id;
    std::string eventName;
    std::function<void()> call;
  };

  int IndexOf(const std::string& name) const;
  void Enter(int state);
  // The entry pass of the current state: events at 0, tracks at 0.
  bool RunEntry();
  // Advances the current state by `delta` seconds, sends the events crossed and writes the tracks.
  bool Advance(double delta);
  // Fires the first transition that applies; false if the evaluation must stop.
  bool RunTransitions();
  // Sends `names` in order; false once a callback destroyed, disabled or switched the animator.
  bool Send(const std::vector<const std::string*>& names);
  bool WriteTracks(double time);
  void WriteTrack(const AnimationTrack& track, float value);
  SceneObject* Resolve(const std::string& path) const;

  std::vector<std::unique_ptr<State>> states_;  // stable addresses while callbacks run
  std::vector<Transition> transitions_;
  // Copied only when a listener comes or goes: an event hands the list it
  // had to its listeners, whatever they add or remove meanwhile.
  std::shared_ptr<const std::vector<Listener>> listeners_ = std::make_shared<const std::vector<Listener>>();
  // The triggers set, a few at most: a list keeps its storage as they come and go.
  std::vector<std::string> triggers_;
  // Storage of the events crossed in a pass and of their receivers, taken
  // while they are sent and handed back after, so a frame that fires an
  // event allocates nothing.
  std::vector<const std::string*> eventNames_;
  std::vector<Ref<Component>> eventReceivers_;
  std::unordered_map<std::string, bool> bools_;
  std::set<std::string> warnedPaths_;
  int default_ = -1;
  int current_ = -1;
  double time_ = 0;     // position inside the clip (wrapped for loops)
  double elapsed_ = 0;  // time since the state was entered
  bool entryPending_ = false;
  uint64_t generation_ = 0;  // changes whenever a state is (re)entered
  int nextListenerId_ = 1;
};

}  // namespace engine
