/*
 * Writes one pack's diamond amounts into the labels that exist, and does nothing while shopData is
 * unset.
 */
#include "game/screens/NotEnoughDiamondView.h"

#include <string>

namespace Quillon::Glidepuck {

void NotEnoughDiamondView::Apply() {
  if (!shopData) return;
  const ShopStoreAsset::ShopPack& pack = shopData->GetShopPack(packType);
  if (packType == ShopStoreAsset::ShopPackType::WatchAds) {
    if (auto* main = mainCountText.Get()) main->text = "+" + std::to_string(pack.GetTotalDiamonds());
    return;
  }
  if (auto* main = mainCountText.Get()) main->text = std::to_string(pack.countDiamonds);
  // A pack of 50 with a gift of 10 shows "50" and "+10 as a gift!"; with a gift of 0 the gift
  // label keeps its old text.
  if (pack.forGiftDiamonds >= 1) {
    if (auto* gift = giftCountText.Get()) gift->text = "+" + std::to_string(pack.forGiftDiamonds) + " as a gift!";
  }
}

}  // namespace Quillon::Glidepuck
