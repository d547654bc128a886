// ShopCredit: pays the store's completed purchases of diamond packs into the
// wallet, each exactly once - also when the process dies halfway.
//
// Contract: OnPurchaseComplete credits the pack's total (diamonds and gift)
// and records the transaction id under "ShopTransaction.<id>" in one commit,
// then confirms the transaction with the store. A transaction already
// recorded (the store delivering again what a crash left unconfirmed) is
// confirmed again and not credited. So a process killed before the commit is
// paid at the next launch's redelivery, one killed after it is only confirmed
// then. A commit the store cannot save (a full disk) credits nothing, not
// even for this session, and leaves the purchase unconfirmed: the next
// launch's redelivery pays it. A product outside the three packs is ignored
// and left unconfirmed; a failure is logged by its reason's name and changes
// nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/PurchaseService.h"
#include "game/economy/ShopStoreAsset.h"

namespace Quillon::Glidepuck {

class ShopCredit : public engine::PurchaseListener {
 public:
  // The preference key recording that `transactionId` was credited.
  static std::string RecordKey(const std::string& transactionId);

  explicit ShopCredit(std::shared_ptr<const ShopStoreAsset> shopData);

  void OnPurchaseComplete(const engine::StorePurchase& purchase) override;
  void OnPurchaseFailed(const std::string& productId, engine::PurchaseFailureReason reason) override;

 private:
  std::shared_ptr<const ShopStoreAsset> shopData_;
};

}  // namespace Quillon::Glidepuck
