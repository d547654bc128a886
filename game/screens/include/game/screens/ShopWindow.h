// ShopWindow: the diamond shop - the video pack and the three store packs.
// A pack button starts the store's purchase; the store's answer reaches the
// wallet through the shop's credit (ShopCredit), which also takes what an
// earlier launch left unconfirmed, so it listens to the store from the
// scene's start, shown or not. Back returns to the main menu.
#pragma once

#include <memory>
#include <string>

#include "game/economy/ShopCredit.h"
#include "game/economy/ShopStoreAsset.h"
#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck {

class ShopWindow : public WindowPopup {
 public:
  std::shared_ptr<const ShopStoreAsset> shopData = std::make_shared<ShopStoreAsset>();

  void OpenWindow() override;
  void CloseWindow() override;

  // The video pack: a rewarded video pays its total; skipped or none, nothing.
  void Button_WatchAds();
  // The video pack, the same from the shop and the offer: a rewarded video
  // that pays the pack's total when watched to the end; skipped, failed or
  // none to show, nothing.
  static void WatchVideoPack(const ShopStoreAsset& shopData);
  // Starts the store's purchase of `productId` ("crystal_pack1" .. "crystal_pack3").
  void Button_Purchase(const std::string& productId);
  // The store's answers, as ShopCredit takes them.
  void OnPurchaseComplete(const engine::StorePurchase& purchase);
  void OnPurchaseFailed(const std::string& productId, engine::PurchaseFailureReason reason);
  void Button_Back();

  // Starts listening to the store (called once the shop data is set).
  void ListenToStore();
  void OnDestroy() override;

 private:
  std::unique_ptr<ShopCredit> credit_;
};

}  // namespace Quillon::Glidepuck
