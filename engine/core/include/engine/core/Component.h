// Component: the base of every behaviour attached to a scene object.
//
// Lifecycle hooks, in the order the engine calls them for one component:
//   OnCreate       once, when the object is first active in the hierarchy
//                  (at AddComponent if it already is, else at its activation)
//   OnEnable       right after OnCreate, and each time it becomes enabled and active
//   OnStart        once, before its first OnPhysicsStep or OnFrame
//   OnPhysicsStep  every physics step (fixed 0.02 s of game time) while enabled
//   OnFrame        every frame while enabled
//   OnCollisionBegin / OnTriggerBegin   after the physics step that found the contact
//   OnDisable      when disabled, deactivated or about to be destroyed
//   OnDestroy      once, when destroyed (only if OnCreate ran)
// plus OnApplicationPause / Focus / Quit and OnOverlay (the debug overlay).
// Deactivating or destroying the object stops every routine the component
// started. Delayed calls (Invoke) run on game time and end with the component.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
struct Collision;
class Collider;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  bool CompareTag(const std::string& tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled, on an object active in the hierarchy, and created.
  bool isActiveAndEnabled() const;

  // Starts `routine`; it runs at once up to its first wait (see Routine.h).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Calls `call` after `delaySeconds` of game time, under `name`.
  void Invoke(const std::string& name, float delaySeconds, std::function<void()> call);
  // Calls `call` after `delaySeconds`, then every `repeatSeconds`, under `name`.
  void InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds, std::function<void()> call);
  // Cancels every pending call under `name`.
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

  // Hooks.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnCollisionBegin(const Collision&) {}
  virtual void OnTriggerBegin(Collider&) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnOverlay() {}

 private:
  friend class SceneObject;
  friend class Engine;

  struct PendingCall {
    std::string name;
    double due;
    float repeat;  // 0: once
    std::function<void()> call;
    uint64_t id;  // tells a cancelled call from a new one under the same name
  };
  // Runs the delayed calls that are due (game time).
  void RunDueInvokes();

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // OnEnable ran and OnDisable has not
  bool destroying_ = false;
  std::vector<PendingCall> invokes_;
  uint64_t nextInvokeId_ = 0;
};

}  // namespace engine
