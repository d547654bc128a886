// The not-enough-diamonds offer as a player meets it in the skin store with
// the desktop store: the one pack offered for a skin out of reach, bought in
// the purchase dialog or by a video so that the skin can then be bought; a
// purchase cancelled or declined changing nothing; the offer's tiles; and the
// diamond counter left on screen or taken away when the offer closes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DesktopPurchaseService.h"
#include "tests/game/support/GameStore.h"
#include "engine/platform/PurchaseService.h"
#include "game/customization/NotEnoughDiamondsWindow.h"
#include "game/screens/ShopWindow.h"
#include "tests/game/customization/StoreFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

using CT = CustomizationType;

class NotEnoughDiamondsTest : public StoreFixture {
 protected:
  // The desktop store answers at once; it belongs to the run and goes with it.
  void BeforeScene() override {
    engine::DesktopPurchaseService::Options store = GameStoreOptions();
    store.declinePayments = declinePayments;
    engine::PurchaseService::SetFactory([store] { return std::make_unique<engine::DesktopPurchaseService>(store); });
  }
  NotEnoughDiamondsWindow& Offer() { return *Manager().gameWindows.notEnoughDiamondsWindow; }
  bool CounterShown() { return Manager().gameWindows.diamondsCounterWindow->IsOpened(); }
  // The offer's tile `name` ("Button_WatchAds", "Button_Purchase_crystal_pack2") is on show.
  bool TileShown(const std::string& name) {
    engine::SceneObject* tile = FindChild(Offer().gameObject(), name);
    return tile && tile->activeSelf();
  }
  std::string TileText(const std::string& tile, const std::string& label) {
    engine::SceneObject* t = FindChild(Offer().gameObject(), tile);
    engine::SceneObject* l = t ? FindChild(*t, label) : nullptr;
    return l ? l->GetComponent<engine::TextLabel>()->text : "<missing " + tile + "/" + label + ">";
  }
  std::string ShortfallShown() {
    engine::SceneObject* label = FindChild(Offer().gameObject(), "Shortfall");
    return label ? label->GetComponent<engine::TextLabel>()->text : "<missing>";
  }
  void CloseOffer() {
    Tap("NotEnoughDiamondsWindow/Button_Close");
    Frames(kFadeFrames);
  }

  bool declinePayments = false;
};

const char* const kTiles[] = {"Button_WatchAds", "Button_Purchase_crystal_pack1", "Button_Purchase_crystal_pack2",
                              "Button_Purchase_crystal_pack3"};

TEST_F(NotEnoughDiamondsTest, ASkinOnePackShortOffersThatPackAndBuyingItLetsTheSkinBeBought) {
  // Packs of 15 (the video), 100, 500 + 50 and 1200 + 200.
  struct Case {
    int stick;
    int shortfall;
    const char* tile;
  };
  // Each shortfall equals one tile's whole pack, gift included: 550 is 500 + 50. A stick's price
  // must be at least its shortfall; stick 7 has to cost 1400 or more, or the starting balance
  // would be negative.
  const Case cases[] = {
      {1, 15, "Button_WatchAds"},
      {6, 100, "Button_Purchase_crystal_pack1"},
      {6, 550, "Button_Purchase_crystal_pack2"},
      {7, 1400, "Button_Purchase_crystal_pack3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile);
    LaunchWith(0);
    const int price = ConfiguredPrice(CT::Stick, c.stick);
    DiamondManager::Instance()->SetDiamonds(price - c.shortfall);
    OpenStore();
    TapCell(CT::Stick, c.stick, "Button_Buy");
    Frames(kFadeFrames);
    ASSERT_TRUE(Offer().IsOpened());
    // Exactly one tile may be on show. Comparing with a std::string checks the characters; two
    // const char* would compare addresses.
    for (const char* tile : kTiles) EXPECT_EQ(TileShown(tile), tile == std::string(c.tile)) << tile;
    EXPECT_EQ(ShortfallShown(), "You need " + std::to_string(c.shortfall) + " more");

    if (c.tile == std::string("Button_WatchAds")) {
      Frames(60);  // the rewarded video loads
      Tap(std::string("NotEnoughDiamondsWindow/") + c.tile);
      // The moment at which the video pays is not fixed here, so the test waits for the balance,
      // with a limit of 60 * 12 = 720.
      ASSERT_TRUE(RunUntil([&] { return Balance() == price; }, 60 * 12)) << "the video pays its pack";
    } else {
      Tap(std::string("NotEnoughDiamondsWindow/") + c.tile);
      Frames(2);
      Tap("PurchaseDialog/Button_Buy");
      Frames(3);
      EXPECT_EQ(Balance(), price);
      EXPECT_EQ(engine::PurchaseService::Instance().PendingCount(), 0u) << "paid and confirmed";
    }
    EXPECT_TRUE(Offer().IsOpened()) << "the offer stays open after the purchase";
    EXPECT_EQ(ShortfallShown(), "Enough for it now");
    CloseOffer();
    EXPECT_FALSE(Offer().IsOpened());
    EXPECT_TRUE(CounterShown()) << "the store is still open: its counter stays";
    EXPECT_EQ(Manager().hudState, HudState::Customization);

    // The balance now equals the price, so the same tap that opened the offer buys the skin and
    // leaves 0.
    TapCell(CT::Stick, c.stick, "Button_Buy");
    EXPECT_EQ(Shows(CT::Stick, c.stick), CellShows::Chosen);
    EXPECT_EQ(Balance(), 0);
    EXPECT_FALSE(Offer().IsOpened());
    // Each pass is a run of its own, ended here before the next LaunchWith. gtest calls TearDown
    // once more after the last pass, so the fixture must bear two in a row.
    TearDown();
  }
}

TEST_F(NotEnoughDiamondsTest, APurchaseCancelledOrDeclinedChangesNothingAndIsLoggedByItsReason) {
  struct Case {
    bool decline;
    const char* press;
    const char* reason;
  };
  const Case cases[] = {{false, "PurchaseDialog/Button_Cancel", "UserCancelled"},
                        {true, "PurchaseDialog/Button_Buy", "PaymentDeclined"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    declinePayments = c.decline;
    LaunchWith(0);
    const int price = ConfiguredPrice(CT::Stick, 5);
    // The shortfall of 100 is what makes the offer show crystal_pack1, the tile pressed below;
    // another figure could bring up another pack.
    DiamondManager::Instance()->SetDiamonds(price - 100);
    OpenStore();
    TapCell(CT::Stick, 5, "Button_Buy");
    Frames(kFadeFrames);
    // Begins only once the offer is open, so the one warning counted below comes from the purchase
    // and not from launching.
    engine::LogCapture log;
    Tap("NotEnoughDiamondsWindow/Button_Purchase_crystal_pack1");
    Frames(2);
    Tap(c.press);
    Frames(3);
    EXPECT_EQ(engine().FindObjectByPath("PurchaseDialog"), nullptr);
    EXPECT_EQ(Balance(), price - 100);
    EXPECT_EQ(engine::Prefs().GetInt(DiamondManager::DiamondKey), price - 100);
    EXPECT_EQ(engine::PurchaseService::Instance().PendingCount(), 0u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, c.reason), 1);
    EXPECT_TRUE(Offer().IsOpened());
    EXPECT_EQ(Shows(CT::Stick, 5), CellShows::Buy);
    TearDown();
  }
}

TEST_F(NotEnoughDiamondsTest, TheOfferTilesShowTheirPacksAndAGiftOnlyWhereThereIsOne) {
  LaunchWith(0);
  // The offer is not opened in this test: the tiles have their texts from launch on, on show or
  // not.
  EXPECT_EQ(TileText("Button_WatchAds", "Count"), "+15");
  EXPECT_EQ(TileText("Button_Purchase_crystal_pack1", "Count"), "100");
  EXPECT_EQ(TileText("Button_Purchase_crystal_pack1", "Gift"), "") << "no gift: the label is left alone";
  EXPECT_EQ(TileText("Button_Purchase_crystal_pack2", "Count"), "500");
  // Count shows the pack without its gift, so the 550 diamonds of this pack appear as 500 and +50.
  EXPECT_EQ(TileText("Button_Purchase_crystal_pack2", "Gift"), "+50 as a gift!");
  EXPECT_EQ(TileText("Button_Purchase_crystal_pack3", "Gift"), "+200 as a gift!");
  EXPECT_EQ(TileText("Button_Purchase_crystal_pack3", "Price"), "$9.99");
}

TEST_F(NotEnoughDiamondsTest, ClosingTheOfferKeepsTheCounterOnlyOverTheShopOrTheStore) {
  struct Case {
    const char* way;  // the main menu's button to the screen beneath, or none
    HudState state;
    bool counterKept;
  };
  const Case cases[] = {{"MainMenuWindow/Button_Customization", HudState::Customization, true},
                        {"MainMenuWindow/Button_Shop", HudState::Shop, true},
                        {nullptr, HudState::MainMenu, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.state));
    LaunchWith(0);
    if (c.way) TapTo(c.way, c.state);
    Offer().OpenWindow(300);
    Frames(kFadeFrames);
    // The offer brings the counter up even over the main menu, so its absence there afterwards is
    // the work of the closing.
    ASSERT_TRUE(CounterShown());
    CloseOffer();
    EXPECT_EQ(CounterShown(), c.counterKept);
    EXPECT_EQ(Manager().hudState, c.state);
    TearDown();
  }
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
