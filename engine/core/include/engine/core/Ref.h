// Ref<T>: a weak, checked handle to a scene object or component.
//
// A Ref compares equal to nullptr once its target is destroyed (or when it was
// never set); dereferencing such a Ref throws MissingObjectError instead of
// touching freed memory. Refs are cheap values: copy them freely.
#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: implicit like a pointer
  Ref(T* target) {        // NOLINT: implicit like a pointer
    if (target) {
      slot_ = target->HandleSlot();
      generation_ = target->HandleGeneration();
    }
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

  // The target, or nullptr when it is gone.
  T* Get() const {
    Object* object = detail::ResolveHandle(slot_, generation_);
    return object ? static_cast<T*>(object) : nullptr;
  }
  // The target; throws MissingObjectError when it is gone.
  T& operator*() const { return *Checked(); }
  T* operator->() const { return Checked(); }
  explicit operator bool() const { return Get() != nullptr; }

  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) {
    return static_cast<const void*>(a.Get()) == static_cast<const void*>(b.Get());
  }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* Checked() const {
    T* target = Get();
    if (!target) detail::ThrowMissing(typeid(T));
    return target;
  }
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// A Ref to `from`'s target as U when it is one, else none.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& from) {
  return Ref<U>(dynamic_cast<U*>(from.Get()));
}

}  // namespace engine
