/*
 * Keeps one purchase service per run, stored in the engine context and created on first use.
 * Instance asks the installed factory for it, or makes the desktop service when there is none.
 * SetFactory leaves an existing instance in place, so a new factory takes effect only after
 * DropInstance or if nothing has been created yet.
 */
#include "engine/platform/PurchaseService.h"

#include <stdexcept>

#include "engine/core/EngineContext.h"
#include "engine/platform/DesktopPurchaseService.h"

namespace engine {
namespace {

// The run's shared instance and how it is made; both go when the run ends.
struct SharedPurchaseService {
  std::unique_ptr<PurchaseService> instance;
  PurchaseService::Factory factory;
};

SharedPurchaseService& Shared() { return EngineContext::Current("the purchase service").Get<SharedPurchaseService>(); }

}  // namespace

PurchaseService& PurchaseService::Instance() {
  SharedPurchaseService& s = Shared();
  if (!s.instance) {
    s.instance = s.factory ? s.factory() : std::make_unique<DesktopPurchaseService>();
    // A factory that returns null leaves the slot empty, so the next call to Instance asks it
    // again.
    if (!s.instance) throw std::logic_error("The purchase service factory made no service.");
  }
  return *s.instance;
}

bool PurchaseService::Exists() {
  // Peeking lets this answer false when there is no shared state, without creating a service just
  // to find out.
  SharedPurchaseService* s = EngineContext::PeekCurrent<SharedPurchaseService>();
  return s && s->instance != nullptr;
}

void PurchaseService::SetFactory(Factory factory) {
  if (!factory && !EngineContext::Find()) return;  // no run: nothing to put back
  Shared().factory = std::move(factory);
}

void PurchaseService::DropInstance() {
  if (SharedPurchaseService* s = EngineContext::PeekCurrent<SharedPurchaseService>()) s->instance.reset();
}

}  // namespace engine

namespace engine {

const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
  }
  // Reached only by a value outside the listed enumerators, such as one cast from an integer.
  return "Unknown";
}

}  // namespace engine
