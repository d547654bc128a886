// ShopStoreAsset: the four diamond packs the shop sells - the video pack and
// the three store packs "crystal_pack1" .. "crystal_pack3" - each a number of
// diamonds and a gift on top, with the price text shown on its tile. Designer
// data, read from assets/shop.json.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DataFile.h"
#include "engine/platform/PurchaseService.h"

namespace Quillon::Glidepuck {

struct ShopStoreAsset {
  enum class ShopPackType : int32_t { None = 0, WatchAds = 1, CrystalPack1 = 2, CrystalPack2 = 3, CrystalPack3 = 4 };

  struct ShopPack {
    int32_t countDiamonds = 0;
    int32_t forGiftDiamonds = 0;  // 0 for none
    std::string priceText;        // "$4.99"; empty for the video pack

    int32_t GetTotalDiamonds() const { return countDiamonds + forGiftDiamonds; }
    bool HasGift() const { return forGiftDiamonds > 0; }
  };

  ShopPack watchAds{15, 0, ""};
  ShopPack crystalPack1{100, 0, "$0.99"};
  ShopPack crystalPack2{500, 50, "$4.99"};
  ShopPack crystalPack3{1200, 200, "$9.99"};

  // The pack of `packType`; None and WatchAds give the video pack.
  const ShopPack& GetShopPack(ShopPackType packType) const;
  // The one pack to offer a player `shortfall` diamonds short of a price: the
  // largest store pack whose total does not exceed the shortfall; below the
  // smallest, the video pack while the shortfall is under five videos' worth,
  // else the smallest store pack.
  ShopPackType ChooseOffer(int32_t shortfall) const;
  // The store pack sold as `productId` ("crystal_pack2" -> CrystalPack2); None for any other id.
  static ShopPackType PackOfProduct(const std::string& productId);
  // "crystal_pack1" .. "crystal_pack3"; "" for the others.
  static std::string ProductOfPack(ShopPackType packType);
  // The three store packs as the store sells them: product id, "<total> Diamonds", price text.
  std::vector<engine::StoreProduct> StoreCatalog() const;

  // Reads {"watchAds": {"countDiamonds", "forGiftDiamonds"}, "crystalPack1":
  // {.., "price"}, ..}; diamonds at least 0, a store pack's total above 0.
  static ShopStoreAsset Read(const engine::DataValue& root);
  // Reads and finishes `path` (assets/shop.json).
  static ShopStoreAsset Load(const std::string& path);
  static std::string DefaultPath();
};

}  // namespace Quillon::Glidepuck
