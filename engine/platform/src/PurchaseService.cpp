#include "engine/platform/PurchaseService.h"

#include <stdexcept>

#include "engine/core/RunService.h"
#include "engine/platform/DesktopPurchaseService.h"

namespace engine {
namespace {

// The run's shared instance and how it is made; both go when the run ends.
using RunPurchases = RunService<PurchaseService, DesktopPurchaseService>;
constexpr const char* kWhat = "the purchase service";

}  // namespace

PurchaseService& PurchaseService::Instance() { return RunPurchases::Get(kWhat); }

bool PurchaseService::Exists() { return RunPurchases::Peek() != nullptr; }

void PurchaseService::SetFactory(Factory factory) { RunPurchases::SetFactory(std::move(factory), kWhat); }

void PurchaseService::DropInstance() { RunPurchases::Drop(); }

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
