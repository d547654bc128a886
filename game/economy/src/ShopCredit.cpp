#include "game/economy/ShopCredit.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/economy/DiamondManager.h"

namespace Quillon::Glidepuck {

std::string ShopCredit::RecordKey(const std::string& transactionId) { return "ShopTransaction." + transactionId; }

ShopCredit::ShopCredit(std::shared_ptr<const ShopStoreAsset> shopData) : shopData_(std::move(shopData)) {}

void ShopCredit::OnPurchaseComplete(const engine::StorePurchase& purchase) {
  const ShopStoreAsset::ShopPackType type = ShopStoreAsset::PackOfProduct(purchase.productId);
  if (type == ShopStoreAsset::ShopPackType::None) {
    engine::Log::Warning("Shop: a purchase of the unknown product \"" + purchase.productId + "\" was ignored.");
    return;
  }
  if (purchase.transactionId.empty()) {
    engine::Log::Error("Shop: a purchase of \"" + purchase.productId + "\" came without a transaction id; not credited.");
    return;
  }
  const std::string key = RecordKey(purchase.transactionId);
  if (engine::Prefs().HasKey(key)) {
    engine::Log::Info("Shop: " + purchase.transactionId + " was credited before; confirming it again.");
  } else {
    engine::Ref<DiamondManager> wallet = DiamondManager::Instance();
    if (!wallet) {
      engine::Log::Error("Shop: no wallet to credit " + purchase.transactionId + " to; left for the next launch.");
      return;
    }
    engine::WriteBatch record;
    record.SetInt(key, 1);
    if (!wallet->AddDiamondsIfSaved(shopData_->GetShopPack(type).GetTotalDiamonds(), std::move(record))) {
      // Not credited, not even for this session: left pending, the store delivers it again at the next launch.
      engine::Log::Error("Shop: the credit of " + purchase.transactionId +
                         " could not be saved; not credited now, it is paid at the next launch.");
      return;
    }
  }
  if (engine::PurchaseService::Exists()) engine::PurchaseService::Instance().Confirm(purchase.transactionId);
}

void ShopCredit::OnPurchaseFailed(const std::string& productId, engine::PurchaseFailureReason reason) {
  engine::Log::Warning("Shop: the purchase of \"" + productId + "\" failed: " +
                       engine::PurchaseFailureReasonName(reason) + ".");
}

}  // namespace Quillon::Glidepuck
