#include "game/screens/ShopWindow.h"

#include "engine/platform/PurchaseService.h"
#include "game/ads/AdManager.h"
#include "game/audio/SoundManager.h"
#include "game/economy/DiamondManager.h"

namespace Quillon::Glidepuck {

void ShopWindow::OpenWindow() { WindowPopup::OpenWindow(); }

void ShopWindow::CloseWindow() { WindowPopup::CloseWindow(); }

void ShopWindow::Button_WatchAds() {
  SoundManager::Instance()->PlayMenuClickSound();
  WatchVideoPack(*shopData);
}

void ShopWindow::WatchVideoPack(const ShopStoreAsset& shopData) {
  engine::Ref<Ads::AdManager> ads = Ads::AdManager::Instance();
  if (!ads) return;
  const int32_t total = shopData.GetShopPack(ShopStoreAsset::ShopPackType::WatchAds).GetTotalDiamonds();
  ads->ShowRewarded(
      [total] {
        if (auto wallet = DiamondManager::Instance()) wallet->AddDiamonds(total);
      },
      [] {});
}

void ShopWindow::Button_Purchase(const std::string& productId) {
  SoundManager::Instance()->PlayMenuClickSound();
  engine::PurchaseService::Instance().Purchase(productId);
}

void ShopWindow::OnPurchaseComplete(const engine::StorePurchase& purchase) {
  if (credit_) credit_->OnPurchaseComplete(purchase);
}

void ShopWindow::OnPurchaseFailed(const std::string& productId, engine::PurchaseFailureReason reason) {
  if (credit_) credit_->OnPurchaseFailed(productId, reason);
}

void ShopWindow::Button_Back() { ClickCloseAndGo(HudState::MainMenu); }

void ShopWindow::ListenToStore() {
  credit_ = std::make_unique<ShopCredit>(shopData);
  engine::PurchaseService::Instance().SetListener(credit_.get());
}

void ShopWindow::OnDestroy() {
  // The service holds a raw pointer to credit_, so it is unregistered before the object is freed.
  // A service that no longer exists is not asked for.
  if (credit_ && engine::PurchaseService::Exists()) engine::PurchaseService::Instance().SetListener(nullptr);
  credit_.reset();
}

}  // namespace Quillon::Glidepuck
