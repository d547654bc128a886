// The shop through its real screen and the desktop store: a pack bought in the
// purchase dialog paid by reopening the wallet, a cancel that pays nothing,
// the tiles' labels, free diamonds from a video, and the counter's way in.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScreenFlowFixture.h"
#include "engine/platform/DesktopPurchaseService.h"
#include "tests/game/support/GameStore.h"
#include "engine/platform/PurchaseService.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/DiamondManager.h"

namespace Quillon::Glidepuck::testing {
namespace {

class ShopScreenTest : public ScreenFlowFixture {
 protected:
  // The desktop store answers at once; it belongs to the run and goes with it.
  void BeforeScene() override {
    const engine::DesktopPurchaseService::Options store = GameStoreOptions();
    engine::PurchaseService::SetFactory([store] { return std::make_unique<engine::DesktopPurchaseService>(store); });
  }
  void SetUp() override {
    Launch();
    // The first launch's daily bonus comes over the menu: take it.
    if (engine().FindObjectByPath("DailyBonusWindow/Button_GetBonus")) {
      Tap("DailyBonusWindow/Button_GetBonus");
      Frames(240);
    }
  }
  int32_t Balance() { return DiamondManager::Instance()->Diamonds(); }
  std::string TextAt(const std::string& path) {
    engine::SceneObject* object = engine().FindObjectByPath(path);
    return object ? object->GetComponent<engine::TextLabel>()->text : "<missing " + path + ">";
  }
};

TEST_F(ShopScreenTest, APackBoughtInTheDialogIsPaidOnceAndACancelPaysNothing) {
  TapTo("MainMenuWindow/Button_Shop", HudState::Shop);
  const int32_t before = Balance();
  Tap("ShopWindow/Button_Purchase_crystal_pack2");
  Frames(2);
  ASSERT_NE(engine().FindObjectByPath("PurchaseDialog/Button_Buy"), nullptr);
  EXPECT_EQ(TextAt("PurchaseDialog/Card/Price"), "$4.99");
  Tap("PurchaseDialog/Button_Buy");
  Frames(3);
  EXPECT_EQ(Balance(), before + 550);
  EXPECT_EQ(engine::PurchaseService::Instance().PendingCount(), 0u) << "confirmed";
  EXPECT_EQ(Manager().hudState, HudState::Shop) << "the shop stays open";

  Tap("ShopWindow/Button_Purchase_crystal_pack1");
  Frames(2);
  Tap("PurchaseDialog/Button_Cancel");
  Frames(3);
  EXPECT_EQ(engine().FindObjectByPath("PurchaseDialog"), nullptr);
  EXPECT_EQ(Balance(), before + 550);
}

TEST_F(ShopScreenTest, TheTilesShowTheirPacksAndAGiftOnlyWhereThereIsOne) {
  TapTo("MainMenuWindow/Button_Shop", HudState::Shop);
  EXPECT_EQ(TextAt("ShopWindow/Button_WatchAds/Count"), "15");
  EXPECT_EQ(TextAt("ShopWindow/Button_WatchAds/Description"), "Watch video \r\n and get");
  EXPECT_EQ(TextAt("ShopWindow/Button_Purchase_crystal_pack1/Count"), "100");
  EXPECT_EQ(TextAt("ShopWindow/Button_Purchase_crystal_pack1/Gift"), "") << "no gift: the label is left alone";
  EXPECT_EQ(TextAt("ShopWindow/Button_Purchase_crystal_pack2/Gift"), "+50");
  EXPECT_EQ(TextAt("ShopWindow/Button_Purchase_crystal_pack3/Count"), "1200");
}

TEST_F(ShopScreenTest, AVideoWatchedToTheEndPaysTheVideoPack) {
  TapTo("MainMenuWindow/Button_Shop", HudState::Shop);
  const int32_t before = Balance();
  Frames(120);  // the rewarded video loads
  Tap("ShopWindow/Button_WatchAds");
  ASSERT_TRUE(RunUntil([&] { return Balance() == before + 15; }, 60 * 12));
  EXPECT_EQ(Manager().hudState, HudState::Shop);
}

TEST_F(ShopScreenTest, TheDiamondCounterOnTheMainMenuOpensTheShopAndBackLeavesIt) {
  Tap("DiamondsCounterWindow/Button_OnClick");
  EXPECT_EQ(Manager().hudState, HudState::Shop);
  Frames(kFadeFrames);
  TapTo("ShopWindow/Button_Back", HudState::MainMenu);
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
