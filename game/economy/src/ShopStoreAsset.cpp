#include "game/economy/ShopStoreAsset.h"

#include <limits>

#include "engine/core/AssetPaths.h"

namespace Quillon::Glidepuck {
namespace {

ShopStoreAsset::ShopPack ReadPack(const engine::DataValue& root, const char* name, bool sold) {
  const engine::DataValue pack = root.Object(name);
  // Each count is at most 536870911, so the two together reach 1073741822 and still fit in 32
  // bits.
  const auto diamonds = engine::DataRange::Between(0, std::numeric_limits<int32_t>::max() / 4);
  ShopStoreAsset::ShopPack p{pack.Int("countDiamonds", diamonds), pack.Int("forGiftDiamonds", diamonds), ""};
  if (p.GetTotalDiamonds() <= 0) pack.Member("countDiamonds").Fail("expected a pack of at least 1 diamond");
  // A pack that is not sold keeps an empty priceText, and its data needs no price.
  if (sold) p.priceText = pack.Text("price");
  return p;
}

}  // namespace

const ShopStoreAsset::ShopPack& ShopStoreAsset::GetShopPack(ShopPackType packType) const {
  switch (packType) {
    case ShopPackType::CrystalPack1: return crystalPack1;
    case ShopPackType::CrystalPack2: return crystalPack2;
    case ShopPackType::CrystalPack3: return crystalPack3;
    // A type without a crystal pack, None included, gets the watchAds pack, so the reference is
    // valid for any value.
    default: return watchAds;
  }
}

ShopStoreAsset::ShopPackType ShopStoreAsset::ChooseOffer(int32_t shortfall) const {
  const int64_t s = shortfall;
  // Tested from the largest down, so the first match is the biggest pack the shortfall fills. With
  // totals of 100, 500 and 1200 and 10 for an ad, 600 gives CrystalPack2, 60 gives CrystalPack1
  // because it is at least 5 ads' worth, and 40 gives WatchAds.
  if (s >= crystalPack3.GetTotalDiamonds()) return ShopPackType::CrystalPack3;
  if (s >= crystalPack2.GetTotalDiamonds()) return ShopPackType::CrystalPack2;
  if (s >= crystalPack1.GetTotalDiamonds() || s >= 5 * static_cast<int64_t>(watchAds.GetTotalDiamonds())) {
    return ShopPackType::CrystalPack1;
  }
  return ShopPackType::WatchAds;
}

ShopStoreAsset::ShopPackType ShopStoreAsset::PackOfProduct(const std::string& productId) {
  // These ids must stay the same as those in ProductOfPack, which is the reverse mapping.
  if (productId == "crystal_pack1") return ShopPackType::CrystalPack1;
  if (productId == "crystal_pack2") return ShopPackType::CrystalPack2;
  if (productId == "crystal_pack3") return ShopPackType::CrystalPack3;
  return ShopPackType::None;
}

std::string ShopStoreAsset::ProductOfPack(ShopPackType packType) {
  switch (packType) {
    case ShopPackType::CrystalPack1: return "crystal_pack1";
    case ShopPackType::CrystalPack2: return "crystal_pack2";
    case ShopPackType::CrystalPack3: return "crystal_pack3";
    default: return "";
  }
}

std::vector<engine::StoreProduct> ShopStoreAsset::StoreCatalog() const {
  std::vector<engine::StoreProduct> products;
  for (ShopPackType type : {ShopPackType::CrystalPack1, ShopPackType::CrystalPack2, ShopPackType::CrystalPack3}) {
    const ShopPack& pack = GetShopPack(type);
    products.push_back({ProductOfPack(type), std::to_string(pack.GetTotalDiamonds()) + " Diamonds", pack.priceText});
  }
  return products;
}

ShopStoreAsset ShopStoreAsset::Read(const engine::DataValue& root) {
  ShopStoreAsset a;
  a.watchAds = ReadPack(root, "watchAds", false);
  a.crystalPack1 = ReadPack(root, "crystalPack1", true);
  a.crystalPack2 = ReadPack(root, "crystalPack2", true);
  a.crystalPack3 = ReadPack(root, "crystalPack3", true);
  return a;
}

ShopStoreAsset ShopStoreAsset::Load(const std::string& path) {
  const engine::DataFile file = engine::DataFile::Open(path);
  ShopStoreAsset a = Read(file.root());
  file.Finish();
  return a;
}

std::string ShopStoreAsset::DefaultPath() { return engine::AssetPaths::Resolve("shop.json"); }

}  // namespace Quillon::Glidepuck
