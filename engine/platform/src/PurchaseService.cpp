#include "engine/platform/PurchaseService.h"

#include <cstdint>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/platform/DesktopPurchaseService.h"

namespace engine {
namespace {

struct Shared {
  std::unique_ptr<PurchaseService> instance;
  PurchaseService::Factory factory;
  uint64_t generation = 0;  // counts instances made, so a late shutdown hook spares a newer one
};

Shared& State() {
  static Shared shared;
  return shared;
}

}  // namespace

PurchaseService& PurchaseService::Instance() {
  Shared& s = State();
  if (!s.instance) {
    s.instance = s.factory ? s.factory() : std::make_unique<DesktopPurchaseService>();
    if (!s.instance) throw std::logic_error("The purchase service factory made no service.");
    const uint64_t generation = ++s.generation;
    if (Engine::HasCurrent()) {
      Engine::Current().AtShutdown([generation] {
        if (State().generation == generation) DropInstance();
      });
    }
  }
  return *s.instance;
}

bool PurchaseService::Exists() { return State().instance != nullptr; }

void PurchaseService::SetFactory(Factory factory) { State().factory = std::move(factory); }

void PurchaseService::DropInstance() { State().instance.reset(); }

}  // namespace engine
