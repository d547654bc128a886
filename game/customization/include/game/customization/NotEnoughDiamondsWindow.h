// NotEnoughDiamondsWindow: the offer that comes over the skin store when an
// item costs more than the balance - exactly one pack, chosen by the shortfall
// (ShopStoreAsset::ChooseOffer), under the diamond counter. Its pack is bought
// the shop's way: the video pack pays when its video is watched to the end, a
// store pack through the store, paid by the shop's credit (the store's one
// listener, so a purchase is paid once whichever screen started it). The offer
// stays open after a purchase; closing it takes the counter away too unless
// the shop or the skin store is still open beneath.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PurchaseService.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/ShopStoreAsset.h"
#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck {

class ShopWindow;

class NotEnoughDiamondsWindow : public WindowPopup {
 public:
  std::shared_ptr<const ShopStoreAsset> shopData = std::make_shared<ShopStoreAsset>();
  // The four offers, one shown at a time.
  engine::Ref<engine::SceneObject> watchAds;
  engine::Ref<engine::SceneObject> crystalPack1;
  engine::Ref<engine::SceneObject> crystalPack2;
  engine::Ref<engine::SceneObject> crystalPack3;
  // "You need 120 more" under the title, kept up to date while the offer
  // shows ("Enough for it now" once the balance covers the price); may be absent.
  engine::Ref<engine::TextLabel> shortfallText;
  // The shop whose credit pays the store packs bought here.
  engine::Ref<ShopWindow> shop;

  using WindowPopup::OpenWindow;
  // Shows the one offer for an item of `price` diamonds (above the balance),
  // then the counter, then this screen.
  void OpenWindow(int32_t price);
  void CloseWindow() override;

  // The video pack: a rewarded video pays its total; skipped or none, nothing.
  void Button_WatchAds();
  // Starts the store's purchase of `productId` ("crystal_pack1" .. "crystal_pack3").
  void Button_Purchase(const std::string& productId);
  void Button_Close();
  // The store's answers, paid as the shop pays them.
  void OnPurchaseComplete(const engine::StorePurchase& purchase);
  void OnPurchaseFailed(const std::string& productId, engine::PurchaseFailureReason reason);

  // The pack on offer since the last opening (None before the first).
  ShopStoreAsset::ShopPackType Offer() const { return offer_; }

  void OnFrame() override;

 private:
  // Writes what is still missing of `price_` into the shortfall label.
  void ShowShortfall();

  ShopStoreAsset::ShopPackType offer_ = ShopStoreAsset::ShopPackType::None;
  int32_t price_ = 0;
};

}  // namespace Quillon::Glidepuck
