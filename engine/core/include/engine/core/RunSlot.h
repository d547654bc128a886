// RunSlot<Key, T>: one T for the current run, kept in the engine context's
// slot for `Key` (a type that only names it - usually the class whose static
// state it is). Made on first use with T's default constructor, dropped with
// the run, so two runs in one process never share it. For the static state of
// a class template (a singleton's instance) or of a class with static calls.
#pragma once

#include "engine/core/EngineContext.h"

namespace engine {

template <class Key, class T>
class RunSlot {
 public:
  // The run's T; throws std::logic_error naming `user` outside a run.
  static T& Get(const char* user = "this") { return EngineContext::Current(user).Get<Holder>().value; }
  // The run's T if it has been made, else nullptr (also outside a run).
  static T* Peek() {
    Holder* holder = EngineContext::PeekCurrent<Holder>();
    return holder ? &holder->value : nullptr;
  }

 private:
  struct Holder {
    T value{};
  };
};

}  // namespace engine
