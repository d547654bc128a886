// Singleton<T>: a manager that the scene holds exactly once, reached through
// the static T::Instance().
//
// Contract: Instance() never creates anything. It returns the cached
// component, searching the scene again (first active T in the engine's order)
// whenever the cache is none: never found yet, or its object was destroyed,
// e.g. by a scene change. It returns none when the scene holds no T. The
// cache belongs to the run (an engine context slot), so a new run searches anew.
// T is the concrete derived class: `class Gamefield : public Singleton<Gamefield>`.
#pragma once

#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/RunSlot.h"

namespace Quillon::Utils {

template <class T>
class Singleton : public engine::Component {
 public:
  // The scene's T, or none when the scene holds none.
  static engine::Ref<T> Instance() {
    static_assert(std::is_base_of_v<Singleton<T>, T>, "T derives from Singleton<T>");
    engine::Ref<T>& instance = engine::RunSlot<Singleton, engine::Ref<T>>::Get("a scene's manager");
    if (instance == nullptr) instance = engine::Engine::Current().FindFirst<T>();
    return instance;
  }
};

}  // namespace Quillon::Utils
