// PurchaseService: the store's purchase service for consumable products, as
// the game sees it - the catalog, buying a product, and confirming (consuming)
// what was delivered.
//
// Contract:
// - Instance() makes the shared instance on its first request, which starts
//   the service's initialisation, and returns the same one afterwards. The
//   instance belongs to the run (the engine context) and lasts until the run
//   ends (or DropInstance); the next run starts over. Main thread only.
// - A purchase ends in exactly one notification to the listener: completion
//   with the product and a transaction id unique to that purchase, or failure
//   with a reason. Notifications go out from Poll (the PurchasePump calls it
//   each frame), never inside Purchase.
// - A completed purchase stays pending until Confirm is given its transaction
//   id. Pending purchases are delivered again as completions each time the
//   service initialises (the next launch), so a purchase whose delivery was cut
//   short by a crash is never lost; the receiver must tell a redelivery from a
//   new purchase by its transaction id.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A product the store sells.
struct StoreProduct {
  std::string id;         // the store's product id
  std::string title;      // shown in the store's dialog
  std::string priceText;  // the price in the player's currency, ready to show ("$0.99")
};

// A completed purchase.
struct StorePurchase {
  std::string productId;
  std::string transactionId;  // unique to this purchase
};

enum class PurchaseFailureReason { UserCancelled, PaymentDeclined, ProductUnavailable, DuplicateTransaction, Unknown };

// "UserCancelled", "PaymentDeclined", ...
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

class PurchaseListener {
 public:
  virtual ~PurchaseListener() = default;
  // A purchase completed (new, or redelivered because it was never confirmed).
  virtual void OnPurchaseComplete(const StorePurchase& purchase) = 0;
  // A purchase of `productId` ended without a payment.
  virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) = 0;
};

class PurchaseService {
 public:
  using Factory = std::function<std::unique_ptr<PurchaseService>()>;

  virtual ~PurchaseService() = default;

  // The service has finished initialising: products can be bought.
  virtual bool IsInitialized() const = 0;
  // The products on sale; empty until initialised.
  virtual std::vector<StoreProduct> Catalog() const = 0;
  // Where notifications go; null stops them (they wait for the next listener).
  virtual void SetListener(PurchaseListener* listener) = 0;
  // Starts buying `productId`; the listener hears how it ended.
  virtual void Purchase(const std::string& productId) = 0;
  // The game has delivered `transactionId`: it is no longer pending.
  virtual void Confirm(const std::string& transactionId) = 0;
  // Completed purchases not yet confirmed.
  virtual size_t PendingCount() const = 0;
  // Delivers notifications; called once a frame.
  virtual void Poll() {}

  // The shared instance, made on first request.
  static PurchaseService& Instance();
  // A shared instance exists (made and not dropped since).
  static bool Exists();
  // How this run's next shared instance is made; null: a desktop stand-in
  // with its default options (DesktopPurchaseService).
  static void SetFactory(Factory factory);
  // Drops the shared instance.
  static void DropInstance();
};

}  // namespace engine
