#include "engine/core/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/JobPool.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RefSnapshot.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
constexpr float kVirtualFrame = 1.0f / 60.0f;
constexpr float kMaxFrame = 0.1f;    // a long stall is not replayed as many physics steps
// Seconds of background work a frame gives the main thread when there are no worker threads.
constexpr double kJobSlice = 0.006;
constexpr int kMaxStepsPerFrame = 8;
}  // namespace

Engine::Engine(EngineConfig config) : config_(config) {
  if (Running()) throw std::logic_error("Only one engine can run at a time.");
  // A context that already exists is joined and outlives this engine. Otherwise the engine makes
  // one and drops it in its destructor.
  if (!EngineContext::Find()) ownContext_ = std::make_unique<EngineContext>();
  context_ = &EngineContext::Current("the engine");
  context_->engine_ = this;
  // The generator lives in the context, so the context has to be in place before the seed is set.
  Random::Seed(config.seed);
  activeScene_ = std::make_unique<Scene>("Untitled", -1);
  persistentScene_ = std::make_unique<Scene>("Persistent", -2);
}

Engine::~Engine() {
  // Scenes go first, while Current() still finds this engine for the callbacks that run as their
  // objects are destroyed.
  UnloadScene(*activeScene_);
  UnloadScene(*persistentScene_);
  // By index: an action may register another one.
  for (size_t i = 0; i < shutdownActions_.size(); ++i) {
    // A copy, so the running action does not depend on a list that may grow under it.
    auto action = shutdownActions_[i];
    action();
  }
  if (ownContext_) {
    // The run ends with this engine: its services go while its systems can
    // still be found (the renderer whose textures the cache destroys).
    ownContext_.reset();
    // context_ points to nothing once the owned context is gone, so the line after this block must
    // not run.
    return;
  }
  context_->engine_ = nullptr;
}

Engine* Engine::Running() {
  EngineContext* context = EngineContext::Find();
  return context ? context->engine() : nullptr;
}

Engine& Engine::Current() {
  Engine* running = Running();
  if (!running) throw std::logic_error("No engine is running.");
  return *running;
}

bool Engine::HasCurrent() { return Running() != nullptr; }

void Engine::RegisterScene(int buildIndex, const std::string& name, SceneBuilder build) {
  sceneBuilders_[buildIndex] = {name, std::move(build)};
}

// Only notes the index: the load happens at the end of a frame, and a later request before then
// replaces this one. A negative index means no request.
void Engine::LoadScene(int buildIndex) { pendingLoad_ = buildIndex; }

void Engine::LoadSceneNow(int buildIndex) {
  auto it = sceneBuilders_.find(buildIndex);
  // Looked up before anything is unloaded, so an unknown index leaves the current scene running.
  if (it == sceneBuilders_.end()) {
    Log::Error("There is no scene with build index " + std::to_string(buildIndex) + ".");
    return;
  }
  UnloadScene(*activeScene_);
  activeScene_ = std::make_unique<Scene>(it->second.first, buildIndex);
  Scene& scene = *activeScene_;
  scene.loading_ = true;
  SceneObject::StructureChanged();
  it->second.second(scene);
  scene.loading_ = false;
  SceneObject::StructureChanged();
  // Activation waits until the builder has made the whole scene. The roots are held by handle
  // because a callback may destroy or move one, which would upset a walk over roots_ itself.
  std::vector<Ref<SceneObject>> roots;
  for (auto& root : scene.roots_) roots.emplace_back(root.get());
  for (auto& ref : roots) {
    if (SceneObject* root = ref.Get(); root && root->activeInHierarchy()) root->NotifyActivated();
  }
  // Releases the holds that MarkPersistent placed during the build, after the scene's own roots
  // are active. The list is emptied before the walk, so marks made by a load inside these
  // callbacks do not disturb it.
  for (auto& ref : std::exchange(heldForLoad_, {})) {
    if (SceneObject* held = ref.Get()) HoldActivation(*held, false);
  }
}

// Takes the front root again each time instead of iterating, because the callbacks of a destroy
// may add or remove other roots.
void Engine::UnloadScene(Scene& scene) {
  while (!scene.roots_.empty()) DestroyImmediate(*scene.roots_.front());
}

void Engine::MarkPersistent(SceneObject& object) {
  // The whole tree moves, even when a child deep inside it is marked, since ownership lies with
  // the topmost ancestor.
  SceneObject* root = &object;
  while (root->parent_) root = root->parent_;
  if (root->scene_ == persistentScene_.get()) return;
  // Noted before the move, after which the object no longer points to the scene being built.
  const bool sceneLoading = root->scene_ && root->scene_->loading_;
  std::unique_ptr<SceneObject> owned = root->DetachFromOwner();
  if (!owned) return;
  if (sceneLoading) {
    // Marked by a scene builder: it waits with the rest of the scene until the build is done.
    ++owned->activationHold_;
    heldForLoad_.emplace_back(owned.get());
  }
  owned->SetSceneRecursive(persistentScene_.get());
  persistentScene_->roots_.push_back(std::move(owned));
  SceneObject::StructureChanged();
}

// Holds are counted: after two holds, the first release leaves 1 and does nothing more, and the
// second reaches 0 and activates the object if its hierarchy is active. A release without a hold
// is ignored.
void Engine::HoldActivation(SceneObject& object, bool hold) {
  if (hold) {
    ++object.activationHold_;
    SceneObject::StructureChanged();
    return;
  }
  if (object.activationHold_ == 0) return;
  --object.activationHold_;
  SceneObject::StructureChanged();
  if (object.activationHold_ == 0 && object.activeInHierarchy()) object.NotifyActivated();
}

namespace {
// `path` is `suffix`, or ends with "/" and `suffix`: whole names only.
bool PathEndsWith(const std::string& path, const std::string& suffix) {
  if (path == suffix) return true;
  return path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0 &&
         path[path.size() - suffix.size() - 1] == '/';
}
}  // namespace

SceneObject* Engine::FindObjectByPath(const std::string& pathSuffix) {
  SceneObject* found = nullptr;
  ForEachActiveObject([&](SceneObject& o) {
    if (!found && PathEndsWith(o.Path(), pathSuffix)) found = &o;
  });
  return found;
}

std::vector<SceneObject*> Engine::FindObjectsByPath(const std::string& pathSuffix) {
  std::vector<SceneObject*> found;
  ForEachActiveObject([&](SceneObject& o) {
    if (PathEndsWith(o.Path(), pathSuffix)) found.push_back(&o);
  });
  return found;
}

// A null type asks for all active components, another type for those that cast accepts. A list
// built for the current structure version is shared. An outdated one is refilled only when its
// users count is 0, because a caller may still be walking it; otherwise a new list is made. A
// count that is not brought down again keeps its list from ever being refilled.
Engine::KeptList& Engine::AcquireList(const std::type_info* type, Cast cast) {
  const uint64_t version = SceneObject::structureVersion();
  KeptList* reusable = nullptr;
  for (auto& list : keptLists_) {
    if (list->type != type) continue;
    if (list->version == version) {
      ++list->users;
      return *list;
    }
    if (list->users == 0 && !reusable) reusable = list.get();
  }
  if (!reusable) {
    keptLists_.push_back(std::make_unique<KeptList>());
    reusable = keptLists_.back().get();
    reusable->type = type;
  }
  KeptList& list = *reusable;
  list.entries.clear();
  list.typedEntries.clear();
  if (type) {
    // Typed lists are filtered from the list of all components. Getting that list may grow
    // keptLists_, but the reference held here stays valid because each list sits behind its own
    // pointer.
    Lease all(*this);
    for (const Entry& entry : all.entries()) {
      if (void* typed = cast(*entry.component)) list.typedEntries.push_back({typed, entry.ref});
    }
  } else {
    VisitActive([&](Component& c) {
      list.entries.push_back({&c, Ref<Component>(c)});
      return true;
    });
  }
  list.version = version;
  ++list.users;
  return list;
}

void Engine::RunStarts() {
  RunPass([](Component& c, bool unchanged) {
    if (c.started_) return;
    // When the pass reports an unchanged structure, the component's own flags are enough;
    // otherwise the full check also asks about destruction and the owner's hierarchy.
    if (unchanged ? c.enabled_ && c.created_ : c.isActiveAndEnabled()) {
      // Set before the call, so a pass started from inside OnStart does not start the component
      // again.
      c.started_ = true;
      c.OnStart();
    }
  });
}

void Engine::PhysicsStep() {
  // Comes first so that a component made by an earlier step is started before it takes part in
  // this one. OnStart still runs with inPhysicsStep false.
  RunStarts();
  auto& t = clock_;
  t.inPhysicsStep = true;
  RunPass([](Component& c, bool unchanged) {
    if (c.started_ && (unchanged ? c.enabled_ && c.created_ : c.isActiveAndEnabled())) c.OnPhysicsStep();
  });
  for (EngineSystem* system : systems_) system->PhysicsStep(t.fixedDeltaTime);
  routines_.ResumePhysicsStep();
  t.inPhysicsStep = false;
}

void Engine::RunFrame() {
  float dt = kVirtualFrame;
  if (!config_.virtualClock) {
    uint64_t now = SDL_GetPerformanceCounter();
    // Zero means there is no earlier frame to measure from, so the first frame takes the length of
    // a virtual one.
    if (lastCounter_ != 0) {
      dt = static_cast<float>(static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency()));
    }
    lastCounter_ = now;
  }
  RunFrame(dt);
}

void Engine::RunFrame(float dt) {
  dt = std::clamp(dt, 0.0f, kMaxFrame);
  auto& t = clock_;
  ++t.frameCount;
  t.unscaledDeltaTime = dt;
  t.unscaledTime += dt;
  t.realtime += dt;
  t.deltaTime = t.suspended ? 0.0f : dt * t.timeScale;
  double frameEnd = t.time + t.deltaTime;

  for (EngineSystem* system : systems_) system->BeginFrame();

  // Physics steps whose end falls inside this frame's game time.
  physicsAccumulator_ += t.deltaTime;
  int steps = 0;
  while (physicsAccumulator_ + 1e-9 >= t.fixedDeltaTime && steps < kMaxStepsPerFrame) {
    physicsAccumulator_ -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    PhysicsStep();
    ++steps;
  }
  if (steps == kMaxStepsPerFrame) physicsAccumulator_ = std::min<double>(physicsAccumulator_, t.fixedDeltaTime);
  t.time = frameEnd;
  t.physicsInterpolation = static_cast<float>(std::clamp(physicsAccumulator_ / t.fixedDeltaTime, 0.0, 1.0));

  RunStarts();
  RunPass([](Component& c, bool unchanged) {
    if (c.started_ && (unchanged ? c.enabled_ && c.created_ : c.isActiveAndEnabled())) c.OnFrame();
  });
  RunPass([](Component& c, bool) {
    if (!c.invokes_.empty()) c.RunDueInvokes();
  });
  routines_.ResumeFramePhase();
  for (EngineSystem* system : systems_) system->LateFrame();
  for (EngineSystem* system : systems_) system->Render();
  routines_.ResumeEndOfFrame();
  FlushDestroys();
  if (pendingLoad_ >= 0) {
    int index = std::exchange(pendingLoad_, -1);
    LoadSceneNow(index);
  }
  if (JobPool* jobs = JobPool::ForRunIfMade()) jobs->RunSlice(kJobSlice);
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count && !quitRequested_; ++i) RunFrame();
}

// Only queues the object, which lives on until FlushDestroys; the flag keeps a second request from
// queuing it twice.
void Engine::Destroy(SceneObject& object) {
  if (object.destroyRequested_) return;
  object.destroyRequested_ = true;
  destroyObjects_.emplace_back(&object);
}

// The same component may be queued twice: once the first request has freed it, the second handle
// gives null and is skipped.
void Engine::Destroy(Component& component) { destroyComponents_.emplace_back(&component); }

void Engine::FlushDestroys() {
  // Destroys may request more destroys; repeat until none are left.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto components = std::move(destroyComponents_);
    // A moved-from container has no promised content, so it is emptied before callbacks queue more
    // into it.
    destroyComponents_.clear();
    for (auto& ref : components) {
      if (Component* c = ref.Get()) DestroyImmediate(*c);
    }
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& ref : objects) {
      if (SceneObject* o = ref.Get()) DestroyImmediate(*o);
    }
  }
}

void Engine::DestroyTree(SceneObject& object) {
  // OnDestroy, parent before children, for components whose OnCreate ran.
  for (const Ref<Component>& ref : RefSnapshot<Component>(object.components_)) {
    Component* c = ref.Get();
    if (!c) continue;
    c->destroying_ = true;
    SceneObject::StructureChanged();
    // Stopped before OnDestroy runs. StartRoutine already refuses new routines because destroying_
    // is set.
    routines_.StopAll(*c);
    c->CancelInvoke();
    if (c->created_) c->OnDestroy();
  }
  for (const Ref<SceneObject>& ref : RefSnapshot<SceneObject>(object.children_)) {
    if (SceneObject* child = ref.Get()) {
      child->destroying_ = true;
      SceneObject::StructureChanged();
      DestroyTree(*child);
    }
  }
}

void Engine::DestroyImmediate(SceneObject& object) {
  if (object.destroying_) return;
  Ref<SceneObject> ref(object);
  object.destroyRequested_ = true;
  // Set before any callback, so a destroy of the same object from inside one returns at once.
  // Callbacks may still free the tree by destroying a parent, which is why the handle is tested
  // after each round of them.
  object.destroying_ = true;
  SceneObject::StructureChanged();
  // Also when already inactive: an OnDisable that destroys its own object
  // leaves the rest of the tree still enabled.
  object.NotifyDeactivated();
  if (!ref) return;
  DestroyTree(object);
  if (!ref) return;
  std::unique_ptr<SceneObject> owned = object.DetachFromOwner();
  // `owned` goes out of scope here: the memory of the whole tree is freed.
}

void Engine::DestroyImmediate(Component& component) {
  if (component.destroying_) return;
  Ref<Component> ref(component);
  if (component.enabledNotified_) {
    // Cleared before the callback: if OnDisable destroys this component, the inner call does not
    // repeat OnDisable and finishes the work, and the handle test below ends this one.
    component.enabledNotified_ = false;
    component.OnDisable();
  }
  if (!ref) return;
  component.destroying_ = true;
  SceneObject::StructureChanged();
  routines_.StopAll(component);
  component.CancelInvoke();
  if (component.created_) component.OnDestroy();
  if (!ref) return;
  auto& list = component.owner_->components_;
  // Searched only now, because the callbacks above may have changed the order or length of the
  // list.
  auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &component; });
  if (it != list.end()) {
    // Taken out of the list before it is freed, so its destructor runs when the list no longer
    // holds it.
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    SceneObject::StructureChanged();
  }
}

void Engine::RemoveSystem(EngineSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// This and the three passes below do not ask for started_, so a component can get these calls
// before its OnStart.
void Engine::SendApplicationPause(bool paused) {
  RunPass([&](Component& c, bool) {
    if (c.isActiveAndEnabled()) c.OnApplicationPause(paused);
  });
}

void Engine::SendApplicationFocus(bool focused) {
  RunPass([&](Component& c, bool) {
    if (c.isActiveAndEnabled()) c.OnApplicationFocus(focused);
  });
}

void Engine::SendApplicationQuit() {
  RunPass([&](Component& c, bool) {
    if (c.isActiveAndEnabled()) c.OnApplicationQuit();
  });
}

void Engine::SendOverlay() {
  RunPass([&](Component& c, bool) {
    if (c.isActiveAndEnabled()) c.OnOverlay();
  });
}

}  // namespace engine
