/*
 * Plays the store for its caller, who decides each outcome: Complete and Fail report to the
 * listener at once, and a completed purchase stays pending until Confirm.
 */
#include "engine/platform/FakePurchaseService.h"

namespace engine {

std::vector<StoreProduct> FakePurchaseService::Catalog() const {
  return initialized ? catalog : std::vector<StoreProduct>{};
}

void FakePurchaseService::Confirm(const std::string& transactionId) {
  confirmations.push_back(transactionId);
  pending.erase(transactionId);
}

void FakePurchaseService::Complete(const std::string& productId, const std::string& transactionId) {
  pending[transactionId] = productId;
  if (listener_) listener_->OnPurchaseComplete({productId, transactionId});
}

void FakePurchaseService::Fail(const std::string& productId, PurchaseFailureReason reason) {
  if (listener_) listener_->OnPurchaseFailed(productId, reason);
}

void FakePurchaseService::Reinitialise() {
  // Iterates over a copy because a listener may call Confirm from the callback, which erases from
  // pending and would invalidate the iterator in use.
  const std::map<std::string, std::string> again = pending;
  for (const auto& [transaction, product] : again) {
    if (listener_) listener_->OnPurchaseComplete({product, transaction});
  }
}

}  // namespace engine
