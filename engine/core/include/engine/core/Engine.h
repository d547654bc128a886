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
//  10. a slice of background work, in a run without worker threads (JobPool)
// Components are visited in the engine's order: the loaded scene's roots, then
// the persistent scene's, each tree parent before children, components in the
// order they were added. Every pass works on a snapshot of the components it
// visits, taken as it begins, so objects added or destroyed during a pass are
// handled safely. The snapshot is kept and shared by the passes until the
// structure changes (SceneObject::structureVersion): a steady scene's frame
// neither walks the tree nor allocates.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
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
      found = dynamic_cast<T*>(&c);
      return found == nullptr;
    });
    return found;
  }
  // Every active component of type T in the engine's order.
  template <class T>
  std::vector<T*> FindAll() {
    std::vector<T*> found;
    VisitActive([&](Component& c) {
      if (auto* t = dynamic_cast<T*>(&c)) found.push_back(t);
      return true;
    });
    return found;
  }
  // Calls `visit(T&)` for every active component of type T in the engine's
  // order, as they were when the pass began. The list is kept between calls
  // and made again only after the scene's structure changed, so a pass over
  // the animators or renderables of a steady scene neither walks the tree nor
  // allocates. Components destroyed by an earlier visit are skipped (one
  // deactivated meanwhile is not: test isActiveAndEnabled where it matters);
  // components added meanwhile wait for the next pass.
  template <class T, class Visit>
  void ForEachActive(Visit&& visit) {
    TypedLease lease(*this, typeid(T), [](Component& c) -> void* { return dynamic_cast<T*>(&c); });
    for (const TypedEntry& entry : lease.entries()) {
      if (lease.unchanged()) {
        visit(*static_cast<T*>(entry.typed));
      } else if (Component* c = entry.ref.Get()) {
        visit(*dynamic_cast<T*>(c));
      }
    }
  }
  // The first active component of type T in the engine's order, from the same kept lists.
  template <class T>
  T* FirstActive() {
    TypedLease lease(*this, typeid(T), [](Component& c) -> void* { return dynamic_cast<T*>(&c); });
    return lease.entries().empty() ? nullptr : static_cast<T*>(lease.entries().front().typed);
  }
  // The first active object whose path ends with `pathSuffix` (whole names).
  SceneObject* FindObjectByPath(const std::string& pathSuffix);
  // Every such object, in the engine's order.
  std::vector<SceneObject*> FindObjectsByPath(const std::string& pathSuffix);
  // Calls `visit` for every active object in the engine's order.
  template <class Visit>
  void ForEachActiveObject(Visit&& visit) {
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
      for (auto& root : scene->roots_) WalkActiveObjects(*root, visit);
    }
  }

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

  // One component of a kept list: where it was, and a handle that tells
  // whether it still is once the structure changed.
  struct Entry {
    Component* component;
    Ref<Component> ref;
  };
  struct TypedEntry {
    void* typed;  // the component as the list's type
    Ref<Component> ref;
  };
  // A kept list of the active components in the engine's order (type
  // nullptr) or of those of one type, valid while the structure version is
  // `version`. A list in use is never rebuilt; a pass that needs a fresh one
  // meanwhile takes another from the pool.
  struct KeptList {
    const std::type_info* type = nullptr;
    uint64_t version = 0;
    int users = 0;
    std::vector<Entry> entries;
    std::vector<TypedEntry> typedEntries;
  };
  using Cast = void* (*)(Component&);
  KeptList& AcquireList(const std::type_info* type, Cast cast);
  class Lease {
   public:
    explicit Lease(Engine& engine) : list_(engine.AcquireList(nullptr, nullptr)) {}
    ~Lease() { --list_.users; }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    const std::vector<Entry>& entries() const { return list_.entries; }
    // No structure change since the list was made: every entry is still
    // alive, not being destroyed, and on an object active in the hierarchy.
    bool unchanged() const { return list_.version == SceneObject::structureVersion(); }

   private:
    KeptList& list_;
  };
  class TypedLease {
   public:
    TypedLease(Engine& engine, const std::type_info& type, Cast cast) : list_(engine.AcquireList(&type, cast)) {}
    ~TypedLease() { --list_.users; }
    TypedLease(const TypedLease&) = delete;
    TypedLease& operator=(const TypedLease&) = delete;
    const std::vector<TypedEntry>& entries() const { return list_.typedEntries; }
    bool unchanged() const { return list_.version == SceneObject::structureVersion(); }

   private:
    KeptList& list_;
  };

  // Calls `visit(Component&)` for every component of every active object in
  // the engine's order, until it answers false. Nothing may change the
  // structure meanwhile.
  template <class Visit>
  void VisitActive(Visit&& visit) {
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
      if (scene->loading_) continue;
      for (auto& root : scene->roots_) {
        if (!WalkActiveComponents(*root, visit)) return;
      }
    }
  }
  template <class Visit>
  static bool WalkActiveComponents(SceneObject& o, Visit& visit) {
    if (!o.activeSelf_ || o.activationHold_ > 0 || o.destroying_) return true;
    for (auto& c : o.components_) {
      if (!c->destroying_ && !visit(*c)) return false;
    }
    for (auto& child : o.children_) {
      if (!WalkActiveComponents(*child, visit)) return false;
    }
    return true;
  }
  template <class Visit>
  static void WalkActiveObjects(SceneObject& o, Visit& visit) {
    if (!o.activeInHierarchy()) return;
    visit(o);
    for (size_t i = 0; i < o.children_.size(); ++i) WalkActiveObjects(*o.children_[i], visit);
  }
  // Calls `call(Component&, bool unchanged)` for each component of the pass's
  // list still alive.
  template <class Call>
  void RunPass(Call&& call) {
    Lease lease(*this);
    for (const Entry& entry : lease.entries()) {
      if (lease.unchanged()) {
        call(*entry.component, true);
      } else if (Component* c = entry.ref.Get()) {
        call(*c, false);
      }
    }
  }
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
  std::vector<std::unique_ptr<KeptList>> keptLists_;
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
