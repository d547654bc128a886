// RunEvent<Owner, Index, Args...>: a class-level event whose listeners belong
// to the current run. Declared as a static member
// (`static inline engine::RunEvent<Wallet, 0> BalanceChanged;`),
// it holds nothing itself: every call reaches the run's Event in the engine
// context (one per Owner and Index), so listeners never outlive their run and
// need no reset. Outside a run, adding a listener throws std::logic_error;
// removing, invoking and counting do nothing and answer none.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/RunSlot.h"

namespace engine {

template <class Owner, int Index, class... Args>
class RunEvent {
 public:
  using Token = typename Event<Args...>::Token;
  using Listener = typename Event<Args...>::Listener;

  // The run's event itself (for code that takes an Event&).
  Event<Args...>& get() const { return Slot::Get("a class-level event"); }
  operator Event<Args...>&() const { return get(); }

  Token AddListener(Listener listener) const { return get().AddListener(std::move(listener)); }
  void RemoveListener(Token token) const {
    if (Event<Args...>* event = Slot::Peek()) event->RemoveListener(token);
  }
  void RemoveAllListeners() const {
    if (Event<Args...>* event = Slot::Peek()) event->RemoveAllListeners();
  }
  size_t listenerCount() const {
    const Event<Args...>* event = Slot::Peek();
    return event ? event->listenerCount() : 0;
  }
  bool empty() const { return listenerCount() == 0; }
  void Invoke(Args... args) const {
    if (const Event<Args...>* event = Slot::Peek()) event->Invoke(args...);
  }

 private:
  struct Key;
  using Slot = RunSlot<Key, Event<Args...>>;
};

}  // namespace engine
