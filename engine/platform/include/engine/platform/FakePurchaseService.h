// FakePurchaseService: a scriptable store purchase service for tests. It
// records what the game asks of it and answers only when the test says so -
// at once, inside the call that says so, so a receiver can be tested against
// a notification at any moment. Completions stay pending until confirmed, and
// Reinitialise delivers the pending ones again, as a relaunch would.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/platform/PurchaseService.h"

namespace engine {

class FakePurchaseService : public PurchaseService {
 public:
  bool initialized = true;
  std::vector<StoreProduct> catalog;
  // Product ids passed to Purchase, and transaction ids passed to Confirm, in order.
  std::vector<std::string> purchases;
  std::vector<std::string> confirmations;
  // Unconfirmed completions: transaction id -> product id.
  std::map<std::string, std::string> pending;

  bool IsInitialized() const override { return initialized; }
  std::vector<StoreProduct> Catalog() const override;
  void SetListener(PurchaseListener* listener) override { listener_ = listener; }
  void Purchase(const std::string& productId) override { purchases.push_back(productId); }
  void Confirm(const std::string& transactionId) override;
  size_t PendingCount() const override { return pending.size(); }

  // Completes a purchase of `productId` as `transactionId`, now.
  void Complete(const std::string& productId, const std::string& transactionId);
  // Fails a purchase of `productId`, now.
  void Fail(const std::string& productId, PurchaseFailureReason reason);
  // Delivers every pending completion again, as the next initialisation would.
  void Reinitialise();

 private:
  PurchaseListener* listener_ = nullptr;
};

}  // namespace engine
