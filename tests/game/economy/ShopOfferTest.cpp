// The pack offered to a player short of diamonds, by shortfall.
#include <gtest/gtest.h>

#include "game/economy/ShopStoreAsset.h"

namespace Quillon::Glidepuck {
namespace {

using Pack = ShopStoreAsset::ShopPackType;

TEST(ShopOfferTest, TheLargestPackNotAboveTheShortfallOrTheVideoWhileUnderFiveVideos) {
  ShopStoreAsset shop;
  shop.watchAds = {15, 0, ""};
  shop.crystalPack1 = {100, 0, "$0.99"};
  shop.crystalPack2 = {450, 50, "$4.99"};
  shop.crystalPack3 = {1000, 200, "$9.99"};
  struct Case {
    int32_t shortfall;
    Pack offer;
  };
  // The video counts 15, so five of them reach 75: a shortfall of 74 still gets the video, while
  // 75 gets the first pack although its 100 is more than is missing. The larger packs count their
  // gift too: 450 + 50 is offered from 500, not from 450.
  const Case cases[] = {
      {1, Pack::WatchAds},     {10, Pack::WatchAds},       {74, Pack::WatchAds},
      {75, Pack::CrystalPack1}, {80, Pack::CrystalPack1},  {150, Pack::CrystalPack1},
      {499, Pack::CrystalPack1}, {500, Pack::CrystalPack2}, {600, Pack::CrystalPack2},
      {1200, Pack::CrystalPack3}, {5000, Pack::CrystalPack3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shortfall);
    EXPECT_EQ(shop.ChooseOffer(c.shortfall), c.offer);
  }
}

}  // namespace
}  // namespace Quillon::Glidepuck
