// The shop through its real screen and the desktop store: a pack bought in the
// purchase dialog paid by reopening the wallet, a cancel that pays nothing,
// the tiles' labels, free diamonds from a video, the counter's way in, and a
// purchase on a file that refuses writes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DesktopPurchaseService.h"
#include "engine/platform/PurchaseService.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/DiamondManager.h"
#include "tests/engine/prefs/PrefsTestFiles.h"
#include "tests/game/support/GameStore.h"
#include "tests/game/support/ScreenFlowFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

class ShopScreenTest : public ScreenFlowFixture {
 protected:
  // The desktop store answers at once; it belongs to the run and goes with it.
  void BeforeScene() override {
    UseGameStore();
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


// The same shop on a preference file that another program holds locked past
// the store's wait (as a full disk would refuse it): each purchase has one
// outcome, the same in the session and after the next launch.
class ShopUnwritableTest : public ShopScreenTest {
 protected:
  ShopUnwritableTest() { prefsPath = dir_.Path() + "/prefs.sqlite"; }
  ~ShopUnwritableTest() override {
    Unlock();
    host.reset();  // the store closes before its folder goes
  }
  // Another program takes the file's write lock and keeps it.
  void Lock() {
    ASSERT_EQ(sqlite3_open(prefsPath.c_str(), &locker_), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void Unlock() {
    if (!locker_) return;
    sqlite3_exec(locker_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker_);
    locker_ = nullptr;
  }
  // The game started again on the file, its redeliveries taken.
  void Relaunch() {
    host.reset();
    Launch();
    Frames(3);
  }
  engine::DesktopPurchaseService& Store() {
    return dynamic_cast<engine::DesktopPurchaseService&>(engine::PurchaseService::Instance());
  }

  engine::prefs_test::TempDir dir_;
  sqlite3* locker_ = nullptr;
};

TEST_F(ShopUnwritableTest, APurchaseThatCannotBeSavedIsPaidOnceOrNotAtAll) {
  enum class Refused { TheStoresRecord, TheCredit };
  for (Refused refused : {Refused::TheStoresRecord, Refused::TheCredit}) {
    SCOPED_TRACE(refused == Refused::TheStoresRecord ? "the store's record refused" : "the credit refused");
    Relaunch();
    TapTo("MainMenuWindow/Button_Shop", HudState::Shop);
    const int32_t before = Balance();
    Tap("ShopWindow/Button_Purchase_crystal_pack2");
    Frames(2);
    engine::LogCapture log;
    if (refused == Refused::TheStoresRecord) {
      Lock();
      Tap("PurchaseDialog/Button_Buy");
    } else {
      ASSERT_TRUE(Store().Buy()) << "the dialog's Buy, the store's record saved";
      Lock();
    }
    Frames(3);
    // Nothing is credited while the file refuses it, not even for the session.
    EXPECT_EQ(Balance(), before);
    EXPECT_EQ(Store().PendingCount(), refused == Refused::TheCredit ? 1u : 0u) << "a saved purchase stays owed";
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error,
                                  refused == Refused::TheStoresRecord ? "nothing was charged" : "paid at the next launch"),
              1);
    Unlock();

    // The next launch pays what the store recorded, once; a purchase it never recorded stays unpaid.
    const int32_t owed = refused == Refused::TheCredit ? 550 : 0;
    Relaunch();
    EXPECT_EQ(Balance(), before + owed);
    EXPECT_EQ(Store().PendingCount(), 0u);
    Relaunch();
    EXPECT_EQ(Balance(), before + owed) << "paid once";
  }
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
