// RunService<Interface, Default>: the run's one service behind `Interface`
// (the preference store, the ad network, the game services, the purchase
// service), kept in an engine context slot and dropped with the run. Get
// answers the one installed; with none, it makes one - by the run's factory
// when one is set, else a `Default` - on first use.
//
// Outside a run Get, Install of a service and SetFactory of a factory throw
// std::logic_error naming the service; putting none back (Install(nullptr),
// SetFactory(nullptr)) and Drop do nothing, and Peek answers nullptr.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/EngineContext.h"

namespace engine {

template <class Interface, class Default>
class RunService {
 public:
  using Factory = std::function<std::unique_ptr<Interface>()>;

  // The run's service, made on first use; `what` names it in errors ("the ad network").
  static Interface& Get(const char* what) {
    State& s = S(what);
    if (!s.service) {
      s.service = s.factory ? s.factory() : std::make_unique<Default>();
      if (!s.service) throw std::logic_error(std::string("The factory of ") + what + " made none.");
    }
    return *s.service;
  }
  // The run's service if one is made or installed, else nullptr.
  static Interface* Peek() {
    State* s = EngineContext::PeekCurrent<State>();
    return s ? s->service.get() : nullptr;
  }
  // Makes `service` the run's (null: a fresh Default); the one it replaces
  // goes first, so it lets go of the game before the new one starts.
  static void Install(std::unique_ptr<Interface> service, const char* what) {
    if (!service && !EngineContext::Find()) return;  // no run: nothing to put back
    State& s = S(what);
    s.service.reset();
    s.service = service ? std::move(service) : std::make_unique<Default>();
  }
  // How the run's service is made when none is installed (null: a Default).
  static void SetFactory(Factory factory, const char* what) {
    if (!factory && !EngineContext::Find()) return;
    S(what).factory = std::move(factory);
  }
  // Drops the run's service; the next Get makes another.
  static void Drop() {
    if (State* s = EngineContext::PeekCurrent<State>()) s->service.reset();
  }

 private:
  struct State {
    Factory factory;
    std::unique_ptr<Interface> service;  // after the factory, so it goes first
  };
  static State& S(const char* what) { return EngineContext::Current(what).Get<State>(); }
};

}  // namespace engine
