// SingletonPrefab<T>: a self-creating manager reached through T::Instance().
//
// Contract, per concrete class T (`class DailyManager : public SingletonPrefab<DailyManager>`):
// - Instance() finds the scene's active T, or creates one when there is none:
//   a copy of the object template named by T's PrefabAttribute (the copy is
//   named exactly after the template), else a new empty object named with T's
//   full type name ("Quillon.Glidepuck.SoundMusicManager"). A missing template
//   throws PrefabNotFoundError and changes nothing.
// - Extra instances found at that moment are logged once and destroyed at the
//   end of the frame; the first in the engine's order is kept. Instances that
//   appear later destroy themselves silently in OnCreate.
// - A Persistent instance registers itself in OnCreate and survives scene loads.
// - Once any instance of T has been destroyed (a duplicate, or the kept one at
//   shutdown), Instance() creates nothing for the rest of the run and
//   returns the stored handle, which is none if the kept one is gone
//   (dereferencing it then throws engine::MissingObjectError).
// - Each run starts with T fresh: the state lives in the run's engine context.
// Derived classes that extend OnCreate call SingletonPrefab<T>::OnCreate() first.
// OnDestroy is final here so the destruction bookkeeping always runs.
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RunSlot.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/TypeName.h"
#include "game/foundation/PrefabAttribute.h"

namespace Quillon::Utils {

// Raised by SingletonPrefab<T>::Instance() when T's object template is not registered.
class PrefabNotFoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
class SingletonPrefab : public engine::Component {
 public:
  // The instance survives scene loads, and a scene-placed one registers itself on creation.
  bool Persistent = true;

  // The instance, found or created on first use; after any destruction of a T,
  // the last stored handle (possibly none).
  static engine::Ref<T> Instance() {
    static_assert(std::is_base_of_v<SingletonPrefab<T>, T>, "T derives from SingletonPrefab<T>");
    if (!Instantiated()) CreateInstance();
    return S().instance;
  }
  // An instance has been found or created and none destroyed since.
  static bool Instantiated() {
    const State* s = engine::RunSlot<SingletonPrefab, State>::Peek();
    return s && s->instantiated;
  }
  // An instance of T has been destroyed in this run; blocks creation.
  static bool Destroyed() {
    const State* s = engine::RunSlot<SingletonPrefab, State>::Peek();
    return s && s->destroyed;
  }

  // Does nothing: `T::Instance()->Touch()` forces the instance into being.
  void Touch() {}

 protected:
  // The instance; never cleared once set in a run (a destroyed one reads as none).
  static engine::Ref<T>& StoredInstance() { return S().instance; }

  void OnCreate() override {
    engine::Ref<T>& instance = S().instance;
    engine::Engine& engine = engine::Engine::Current();
    if (instance == nullptr) {
      if (Persistent) {
        CreateInstance();
        engine.MarkPersistent(gameObject());
      }
      return;
    }
    if (Persistent) engine.MarkPersistent(gameObject());
    if (GetInstanceID() != instance->GetInstanceID()) DestroyDuplicate(*this, *instance);
  }

 private:
  // The run's bookkeeping of T.
  struct State {
    engine::Ref<T> instance;
    bool instantiated = false;
    bool destroyed = false;
  };
  static State& S() { return engine::RunSlot<SingletonPrefab, State>::Get("a self-creating manager"); }

  void OnDestroy() final {
    S().destroyed = true;
    S().instantiated = false;
  }

  static void CreateInstance() {
    State& state = S();
    if (state.destroyed) return;
    engine::Ref<T>& instance = state.instance;
    engine::Engine& engine = engine::Engine::Current();
    std::vector<T*> found = engine.FindAll<T>();
    if (!found.empty()) {
      if (found.size() > 1) {
        engine::Log::Warning("There is more than one instance of Singleton of type \"" + engine::TypeName<T>() +
                             "\". Keeping the first one. Destroying the others.");
        // Handles, because destroying one duplicate must not leave the others dangling.
        std::vector<engine::Ref<T>> extras(found.begin() + 1, found.end());
        for (auto& extra : extras) {
          if (extra != nullptr) DestroyDuplicate(*extra, *found.front());
        }
      }
      instance = found.front();
      found.front()->gameObject().SetActive(true);
    } else {
      const PrefabAttribute* attribute = GetPrefabAttribute<T>();
      std::string name;
      engine::Ref<engine::SceneObject> object;
      if (attribute == nullptr || attribute->Name == nullptr || *attribute->Name == '\0') {
        name = engine::TypeName<T>();
        object = &engine::SceneObject::Create(name);
      } else {
        name = attribute->Name;
        object = engine::Instantiate(engine.templates().Load(name));
        if (object == nullptr) {
          throw PrefabNotFoundError("Could not find Prefab \"" + name + "\" on Resources for Singleton of type \"" +
                                    engine::TypeName<T>() + "\".");
        }
      }
      object->name = name;
      if (instance == nullptr) {
        // A Persistent T registers itself during AddComponent (its OnCreate).
        if (T* existing = object->GetComponent<T>()) {
          instance = existing;
        } else {
          object->AddComponent<T>();
          if (instance == nullptr) instance = object->GetComponent<T>();
        }
      }
    }
    state.instantiated = true;
    state.destroyed = false;
  }

  // Destroys the object carrying `duplicate` at the end of the frame; only the
  // component itself when that object also carries (or contains) `kept`.
  static void DestroyDuplicate(SingletonPrefab& duplicate, T& kept) {
    engine::Engine& engine = engine::Engine::Current();
    engine::SceneObject& object = duplicate.gameObject();
    for (engine::SceneObject* o = &kept.gameObject(); o; o = o->parent()) {
      if (o == &object) {
        engine.Destroy(duplicate);
        return;
      }
    }
    engine.Destroy(object);
  }
};

}  // namespace Quillon::Utils
