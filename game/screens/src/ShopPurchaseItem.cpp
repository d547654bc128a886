/*
 * Fills a shop item's labels from its pack, skipping labels that are absent.
 */
#include "game/screens/ShopPurchaseItem.h"

#include <string>

namespace Quillon::Glidepuck {

void ShopPurchaseItem::Apply() {
  if (!shopData) return;
  const ShopStoreAsset::ShopPack& pack = shopData->GetShopPack(packType);
  // The video pack shows its total and a fixed description, then returns before the gift label.
  if (packType == ShopStoreAsset::ShopPackType::WatchAds) {
    if (auto* main = mainCountText.Get()) main->text = std::to_string(pack.GetTotalDiamonds());
    if (auto* description = descriptionText.Get()) description->text = "Watch video \r\n and get";
    return;
  }
  if (auto* main = mainCountText.Get()) main->text = std::to_string(pack.countDiamonds);
  // A gift of 25 is written as "+25"; a gift of 0 leaves the label untouched.
  if (pack.forGiftDiamonds >= 1) {
    if (auto* gift = giftCountText.Get()) gift->text = "+" + std::to_string(pack.forGiftDiamonds);
  }
}

}  // namespace Quillon::Glidepuck
