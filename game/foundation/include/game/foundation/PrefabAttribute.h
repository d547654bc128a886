// PrefabAttribute: names the object template a self-creating singleton is
// copied from when no instance is in the scene.
//
// A class opts in by declaring a public static member named `Prefab`:
//
//   static constexpr Quillon::Utils::PrefabAttribute Prefab{"GameConstructor"};
//
// `PrefabAttribute{}` (Name none) or an empty name means "no template": the
// singleton is then made as a new empty object. A class without the member has
// no attribute at all, which means the same. Like any static member, the
// attribute is inherited by derived classes unless they declare their own.
#pragma once

#include <concepts>
#include <type_traits>

namespace Quillon::Utils {

struct PrefabAttribute {
  // No template (Name is none).
  constexpr PrefabAttribute() = default;
  // The template registered under `name`, e.g. "GameConstructor".
  constexpr explicit PrefabAttribute(const char* name) : Name(name) {}

  // Resource name of the object template; nullptr when none.
  const char* Name = nullptr;
};

// True when T declares a public static `Prefab` of type PrefabAttribute.
template <class T>
concept HasPrefabAttribute = requires {
  requires std::same_as<std::remove_cv_t<decltype(T::Prefab)>, PrefabAttribute>;
};

// T's attribute, or nullptr when T declares none.
template <class T>
constexpr const PrefabAttribute* GetPrefabAttribute() {
  if constexpr (HasPrefabAttribute<T>) {
    return &T::Prefab;
  } else {
    return nullptr;
  }
}

}  // namespace Quillon::Utils
