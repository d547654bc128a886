// Engine: the main loop, the scenes and the object registry of one run.
//
// One frame, in this fixed order:
//   1. systems' BeginFrame (input events)
//   2. physics steps that fit the frame's game time; each step: OnStart of
//      components that have not started, OnPhysicsStep of every active
//      component, systems' PhysicsStep (move requests, the physics world,
//      contact and trigger callbacks), routines waiting for the step
//   3. OnStart of components that have not started
//   4. OnFrame of every active component
//   5. due delayed calls (Invoke), then due routines
//   6. systems' LateFrame (animators, tweens)
//   7. systems' Render
//   8. routines waiting for the end of the frame
//   9. deferred destroys, then a requested scene load
// Components are visited in the engine's order: the loaded scene's roots, then
// the persistent scene's, each tree parent before children, components in the
// order they were added. Every pass works on a snapshot of handles, so objects
// added or destroyed during a pass are handled safely.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

namespace engine {

struct EngineConfig {
  // true: every frame lasts exactly 1/60 s (headless runs, tests).
  bool virtualClock = true;
  uint32_t seed = 12345;
};

class Engine {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  // Runs in the current engine context (the Host's); with none current, the
  // engine makes its own and drops it last. Throws std::logic_error when an
  // engine already runs.
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine; throws std::logic_error when there is none.
  static Engine& Current();
  static bool HasCurrent();

  // Scenes by build index.
  void RegisterScene(int buildIndex, const std::string& name, SceneBuilder build);
  // Replaces the loaded scene at the end of this frame.
  void LoadScene(int buildIndex);
  // Replaces the loaded scene at once (start-up, tests).
  void LoadSceneNow(int buildIndex);
  Scene& activeScene() { return *activeScene_; }
  Scene& persistentScene() { return *persistentScene_; }
  // Moves the root of `object`'s tree into the persistent scene.
  void MarkPersistent(SceneObject& object);

  // One frame of the virtual clock (1/60 s) or of real elapsed time.
  void RunFrame();
  // One frame lasting `dt` seconds of unscaled time.
  void RunFrame(float dt);
  void RunFrames(int count);

  // Destroys at the end of the frame.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  // Destroys at once (OnDisable, OnDestroy, then the memory).
  void DestroyImmediate(SceneObject& object);
  void DestroyImmediate(Component& component);

  // First active component of type T in the engine's order, or nullptr.
  template <class T>
  T* FindFirst() {
    T* found = nullptr;
    VisitActive([&](Component& c) {
      if (!found) found = dynamic_cast<T*>(&c);
    });
    return found;
  }
  // Every active component of type T in the engine's order.
  template <class T>
  std::vector<T*> FindAll() {
    std::vector<T*> found;
    VisitActive([&](Component& c) {
      if (auto* t = dynamic_cast<T*>(&c)) found.push_back(t);
    });
    return found;
  }
  // The first active object whose path ends with `pathSuffix` (whole names).
  SceneObject* FindObjectByPath(const std::string& pathSuffix);
  // Calls `visit` for every active object in the engine's order.
  void ForEachActiveObject(const std::function<void(SceneObject&)>& visit);

  Templates& templates() { return templates_; }
  RoutineScheduler& routines() { return routines_; }

  // Systems are not owned; they must outlive the engine's last frame.
  void AddSystem(EngineSystem* system) { systems_.push_back(system); }
  void RemoveSystem(EngineSystem* system);
  // The first added system of type T, or nullptr.
  template <class T>
  T* FindSystem() const {
    for (EngineSystem* system : systems_) {
      if (auto* found = dynamic_cast<T*>(system)) return found;
    }
    return nullptr;
  }
  // The first system of type T of the running engine, or nullptr (no engine, or none added).
  template <class T>
  static T* CurrentSystem() {
    Engine* running = Running();
    return running ? running->FindSystem<T>() : nullptr;
  }
  // The running engine, or nullptr.
  static Engine* Running();

  // This engine's clocks (read through Time).
  Time::State& clock() { return clock_; }

  // Runs after the engine has destroyed everything (resets of static state).
  void AtShutdown(std::function<void()> action) { shutdownActions_.push_back(std::move(action)); }

  // Application moments, sent to every active component.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();
  // Called by the debug overlay pass.
  void SendOverlay();

  // Keeps `object` inactive while held (template copies under construction);
  // the last release activates it if it is active in the hierarchy.
  void HoldActivation(SceneObject& object, bool hold);

  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  bool virtualClock() const { return config_.virtualClock; }

 private:
  friend class SceneObject;
  void VisitActive(const std::function<void(Component&)>& visit);
  std::vector<Ref<Component>> SnapshotActive();
  void RunStarts();
  void PhysicsStep();
  void FlushDestroys();
  void UnloadScene(Scene& scene);
  void DestroyTree(SceneObject& object);

  std::unique_ptr<EngineContext> ownContext_;  // only when no context was running; dropped last
  EngineContext* context_ = nullptr;
  EngineConfig config_;
  Time::State clock_;
  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> persistentScene_;
  std::map<int, std::pair<std::string, SceneBuilder>> sceneBuilders_;
  int pendingLoad_ = -1;
  Templates templates_;
  RoutineScheduler routines_;
  std::vector<EngineSystem*> systems_;
  std::vector<Ref<SceneObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<Ref<SceneObject>> heldForLoad_;  // marked persistent while a scene was being built
  std::vector<std::function<void()>> shutdownActions_;
  double physicsAccumulator_ = 0;
  uint64_t lastCounter_ = 0;
  bool quitRequested_ = false;
};

// Shorthands for the running engine.
inline void Destroy(SceneObject& object) { Engine::Current().Destroy(object); }
inline void Destroy(Component& component) { Engine::Current().Destroy(component); }
inline void DestroyImmediate(SceneObject& object) { Engine::Current().DestroyImmediate(object); }
template <class T>
T* FindFirst() {
  return Engine::Current().FindFirst<T>();
}
template <class T>
std::vector<T*> FindAll() {
  return Engine::Current().FindAll<T>();
}

}  // namespace engine
