// The skin store as a player meets it: the pages on first launch, buying with
// exactly enough and with one diamond too few, choosing, the stored states
// laid over the configured pages (and a damaged store text), the tabs, and
// the store kept across a restart of the game.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "game/customization/CustomizationStoreFormat.h"
#include "tests/game/customization/StoreFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

using CT = CustomizationType;

constexpr CT kPages[] = {CT::Stick, CT::Puck, CT::Background};

// Counts the raises of one page's selection event while it lives (within one run).
class EventCount {
 public:
  // The listener captures `this` and writes to `count`, so the counter must stay where it was
  // built: a copy would share the token while the event went on raising the first one's count.
  explicit EventCount(engine::Event<>& event) : event_(event) {
    token_ = event_.AddListener([this] { ++count; });
  }
  ~EventCount() { event_.RemoveListener(token_); }
  int count = 0;

 private:
  engine::Event<>& event_;
  engine::Event<>::Token token_;
};

// A stored page: for each item, {isLocked, selected}, priced as `prices` says (0 when not given).
std::string StoredPage(const std::vector<std::pair<bool, bool>>& items, const std::vector<int>& prices = {}) {
  // The JSON is put together by hand and not with CustomizationStoreFormat::Write, so the reader
  // is tried on text its own writer did not make. One item {false, true} gives
  // [{"indexPack":0,"price":0,"isLocked":false,"selected":true}], and an empty list gives [].
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    out += std::string(i ? "," : "") + "{\"indexPack\":" + std::to_string(i) +
           ",\"price\":" + std::to_string(i < prices.size() ? prices[i] : 0) +
           ",\"isLocked\":" + (items[i].first ? "true" : "false") +
           ",\"selected\":" + (items[i].second ? "true" : "false") + "}";
  }
  return out + "]";
}

class CustomizationStoreTest : public StoreFixture {};

TEST_F(CustomizationStoreTest, FirstLaunchShowsEveryPageAsConfigured) {
  LaunchWith(0);
  OpenStore();
  for (CT type : kPages) {
    SCOPED_TRACE(ToString(type));
    ASSERT_GE(Page(type).CountItems(), 5);
    for (int i = 0; i < Page(type).CountItems(); ++i) {
      const PageView::PageViewStore& item = Page(type).pageViewStores[static_cast<size_t>(i)];
      CellShows expected = item.lockedDefault ? CellShows::Buy : item.selectedDefault ? CellShows::Chosen : CellShows::Select;
      EXPECT_EQ(Shows(type, i), expected) << "cell " << i;
      if (item.lockedDefault) {
        EXPECT_EQ(PriceShown(type, i), std::to_string(item.price)) << "cell " << i;
      }
    }
    EXPECT_EQ(Shows(type, 0), CellShows::Chosen) << "the first item is the one in use";
  }
  EXPECT_EQ(Store().pageTabs[0]->isOn(), true) << "the store opens on the sticks";
}

TEST_F(CustomizationStoreTest, BuyingWithExactlyThePriceSpendsItAllUnlocksAndChoosesOnce) {
  LaunchWith(0);
  const int price = Page(CT::Stick).pageViewStores[1].price;
  DiamondManager::Instance()->SetDiamonds(price);
  OpenStore();
  {
    // The events belong to this run: counted only while it lasts.
    EventCount sticks(PageView::SelectStick), pucks(PageView::SelectPuck);
    TapCell(CT::Stick, 1, "Button_Buy");
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(Shows(CT::Stick, 1), CellShows::Chosen);
    EXPECT_EQ(Shows(CT::Stick, 0), CellShows::Select);
    EXPECT_EQ(sticks.count, 1);
    EXPECT_EQ(pucks.count, 0);
    EXPECT_EQ(Store().GetUnlockedSticks()[1], true);
  }

  // The purchase is in the store at once, with the diamonds spent: a new run shows it.
  const std::string stored = StoredText();
  const int balance = engine::Prefs().GetInt(DiamondManager::DiamondKey);
  TearDown();
  LaunchWith(balance, stored);
  OpenStore();
  EXPECT_EQ(Balance(), 0);
  EXPECT_EQ(Shows(CT::Stick, 1), CellShows::Chosen);
  EXPECT_EQ(Shows(CT::Stick, 0), CellShows::Select);
}

TEST_F(CustomizationStoreTest, OneDiamondShortOpensTheNotEnoughScreenAndChangesNothing) {
  LaunchWith(0);
  const int price = ConfiguredPrice(CT::Puck, 2);
  // One below the price is the largest balance that must be refused. With the test of the exact
  // price it pins the comparison from both sides: at a price of 200, 199 is refused and 200 buys.
  DiamondManager::Instance()->SetDiamonds(price - 1);
  OpenStore();
  ShowTab("Tab_Puck");
  EventCount pucks(PageView::SelectPuck);
  TapCell(CT::Puck, 2, "Button_Buy");
  EXPECT_EQ(Balance(), price - 1);
  EXPECT_EQ(Shows(CT::Puck, 2), CellShows::Buy);
  EXPECT_EQ(Shows(CT::Puck, 0), CellShows::Chosen);
  EXPECT_EQ(pucks.count, 0);
  EXPECT_TRUE(Manager().gameWindows.notEnoughDiamondsWindow->IsOpened());
  EXPECT_EQ(Manager().hudState, HudState::Customization);
  // Closing it goes back to the store as it was.
  Frames(kFadeFrames);
  Tap("NotEnoughDiamondsWindow/Button_Close");
  Frames(kFadeFrames);
  EXPECT_FALSE(Manager().gameWindows.notEnoughDiamondsWindow->IsOpened());
  EXPECT_TRUE(Store().IsOpened());
  EXPECT_EQ(Manager().hudState, HudState::Customization);
}

TEST_F(CustomizationStoreTest, ChoosingAnUnlockedItemDeselectsTheOtherAndRaisesTheEventOnce) {
  // Backgrounds 0 and 3 bought, 0 in use.
  LaunchWith(0, "{\"Background\":" + StoredPage({{false, true}, {true, false}, {true, false}, {false, false}}) + "}");
  OpenStore();
  ShowTab("Tab_Background");
  ASSERT_EQ(Shows(CT::Background, 3), CellShows::Select);
  EventCount backgrounds(PageView::SelectBackground);
  TapCell(CT::Background, 3, "Button_Select");
  EXPECT_EQ(Shows(CT::Background, 3), CellShows::Chosen);
  EXPECT_EQ(Shows(CT::Background, 0), CellShows::Select);
  EXPECT_EQ(backgrounds.count, 1);
  EXPECT_EQ(Page(CT::Background).SelectedIndex(), 3);
}

TEST_F(CustomizationStoreTest, AStoreHoldingOnlyPucksLeavesTheOtherPagesAsConfigured) {
  LaunchWith(0, "{\"Puck\":" + StoredPage({{false, false}, {false, false}, {false, true}}) + "}");
  OpenStore();
  EXPECT_EQ(Shows(CT::Puck, 0), CellShows::Select);
  EXPECT_EQ(Shows(CT::Puck, 1), CellShows::Select);
  EXPECT_EQ(Shows(CT::Puck, 2), CellShows::Chosen);
  for (CT type : {CT::Stick, CT::Background}) {
    EXPECT_EQ(Shows(type, 0), CellShows::Chosen) << ToString(type);
    EXPECT_EQ(Shows(type, 1), CellShows::Buy) << ToString(type);
  }
}

TEST_F(CustomizationStoreTest, AShortStoredListLeavesTheRestAsConfiguredAndALongOneIsCut) {
  // Two sticks stored, both bought, the second in use; and more backgrounds than the page has.
  std::vector<std::pair<bool, bool>> many(12, {false, false});
  many[4].second = true;
  LaunchWith(0, "{\"Stick\":" + StoredPage({{false, false}, {false, true}}) + ",\"Background\":" + StoredPage(many) +
                    "}");
  OpenStore();
  EXPECT_EQ(Shows(CT::Stick, 1), CellShows::Chosen);
  EXPECT_EQ(Shows(CT::Stick, 2), CellShows::Buy) << "the third stick keeps its configured state";
  EXPECT_EQ(PriceShown(CT::Stick, 2), std::to_string(ConfiguredPrice(CT::Stick, 2)));
  EXPECT_EQ(Page(CT::Background).CountItems(), 5);
  EXPECT_EQ(Page(CT::Background).SelectedIndex(), 4);
}

TEST_F(CustomizationStoreTest, AStoredPriceGivesWayToTheConfiguredOneShownAndCharged) {
  LaunchWith(0);
  const int charged = ConfiguredPrice(CT::Stick, 2);
  ASSERT_NE(charged, 100) << "the stored price must differ from the configured one";
  TearDown();
  LaunchWith(charged - 1, "{\"Stick\":" + StoredPage({{false, true}, {true, false}, {true, false}}, {0, 0, 100}) + "}");
  OpenStore();
  EXPECT_EQ(PriceShown(CT::Stick, 2), std::to_string(charged));
  TapCell(CT::Stick, 2, "Button_Buy");
  EXPECT_EQ(Shows(CT::Stick, 2), CellShows::Buy) << "one diamond short of the price shown";
  EXPECT_EQ(Balance(), charged - 1);
  // The not-enough offer that opened over the store is closed first, as a player would.
  Frames(kFadeFrames);
  ASSERT_TRUE(Manager().gameWindows.notEnoughDiamondsWindow->IsOpened());
  Tap("NotEnoughDiamondsWindow/Button_Close");
  Frames(kFadeFrames);
  DiamondManager::Instance()->SetDiamonds(charged);
  TapCell(CT::Stick, 2, "Button_Buy");
  EXPECT_EQ(Shows(CT::Stick, 2), CellShows::Chosen);
  EXPECT_EQ(Balance(), 0);
}

TEST_F(CustomizationStoreTest, AStoredPackIndexThatIsNotTheCellsOwnBuysTheCellsItem) {
  // Element 2 claims to be item 0 (already owned), element 1 an item the page does not have.
  const std::string stored =
      "{\"Stick\":[{\"indexPack\":0,\"price\":0,\"isLocked\":false,\"selected\":true},"
      "{\"indexPack\":99,\"price\":0,\"isLocked\":true,\"selected\":false},"
      "{\"indexPack\":0,\"price\":0,\"isLocked\":true,\"selected\":false}]}";
  engine::LogCapture log;
  LaunchWith(100000, stored);
  OpenStore();
  for (int cell : {2, 1}) {
    SCOPED_TRACE(cell);
    const int before = Balance();
    TapCell(CT::Stick, cell, "Button_Buy");
    EXPECT_EQ(Shows(CT::Stick, cell), CellShows::Chosen);
    EXPECT_EQ(Balance(), before - ConfiguredPrice(CT::Stick, cell));
  }
  EXPECT_EQ(Page(CT::Stick).SelectedIndex(), 1);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "naming another place's item"), 1);
}

TEST_F(CustomizationStoreTest, APageBeyondTheTabsOpensTheLastTab) {
  LaunchWith(0);
  Store().OpenWindow(static_cast<CustomizationType>(5));
  Frames(kFadeFrames);
  // Value 5 has no tab, so the store falls back to the last of the three. The size is asserted
  // first because the checks below index up to 2.
  ASSERT_EQ(Store().pageTabs.size(), 3u);
  EXPECT_FALSE(Store().pageTabs[0]->isOn());
  EXPECT_FALSE(Store().pageTabs[1]->isOn());
  EXPECT_TRUE(Store().pageTabs[2]->isOn());
  // The tab's page is the one in view; the others wait far below.
  auto frame = [&](CT type) { return Cell(type, 0).gameObject().parent()->parent()->parent(); };
  // `frame` climbs three parents from a cell to its page's frame, so it depends on how deep the
  // cells are nested. Position tells which page is in view: 0 is in place, anything under -5000 is
  // far below.
  EXPECT_EQ(frame(CT::Background)->GetComponent<engine::UiRect>()->anchoredPosition.y, 0);
  EXPECT_LT(frame(CT::Stick)->GetComponent<engine::UiRect>()->anchoredPosition.y, -5000);
}

TEST_F(CustomizationStoreTest, TabsShowTheirPagesAndAScrolledOutCellTakesNoTap) {
  LaunchWith(100000);
  OpenStore();
  ShowTab("Tab_Background");
  // The last background lies below the page's window until the page is swiped.
  CustomizableView& last = Cell(CT::Background, 4);
  engine::Rect window = last.gameObject().GetComponentInParent<engine::ScrollView>()->viewport->canvasRect();
  // Canvas y grows downward here: for a window at y 100 with height 400, a centre at 560 lies
  // below it. Asserted so that the next tap is known to aim at a hidden cell.
  ASSERT_GT(last.gameObject().GetComponent<engine::UiRect>()->center().y, window.y + window.height);
  Tap(CellName(CT::Background, 4) + "/Button_Buy");
  // With 100000 diamonds the purchase could be paid, so Buy still showing means the tap did not
  // reach the button.
  EXPECT_EQ(Shows(CT::Background, 4), CellShows::Buy);
  EXPECT_EQ(Balance(), 100000);
  TapCell(CT::Background, 4, "Button_Buy");
  EXPECT_EQ(Shows(CT::Background, 4), CellShows::Chosen);
  EXPECT_EQ(Balance(), 100000 - ConfiguredPrice(CT::Background, 4));
  // The other tabs bring their own pages back.
  ShowTab("Tab_Stick");
  EXPECT_TRUE(Store().pageTabs[0]->isOn());
  TapCell(CT::Stick, 3, "Button_Buy");
  EXPECT_EQ(Shows(CT::Stick, 3), CellShows::Chosen);
}

TEST_F(CustomizationStoreTest, GetUnlockedSticksAfterBuyingStickTwo) {
  LaunchWith(100000);
  OpenStore();
  TapCell(CT::Stick, 2, "Button_Buy");
  std::vector<bool> unlocked = Store().GetUnlockedSticks();
  ASSERT_EQ(unlocked.size(), static_cast<size_t>(Page(CT::Stick).CountItems()));
  EXPECT_TRUE(unlocked[0]);
  EXPECT_FALSE(unlocked[1]);
  EXPECT_TRUE(unlocked[2]);
}

TEST_F(CustomizationStoreTest, ADamagedStoreIsReportedKeptAsideAndReplacedByTheNextSave) {
  const std::string damaged = "{\"Stick\":[{\"indexPack\":0,\"isLocked\":\"no\"}]}";
  engine::LogCapture log;
  LaunchWith(0, damaged);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "\"CustomizationStore\""), 1);
  OpenStore();
  EXPECT_EQ(Shows(CT::Stick, 0), CellShows::Chosen);
  EXPECT_EQ(Shows(CT::Stick, 1), CellShows::Buy);
  // The text the player had is kept under a key of its own.
  const engine::LogLine* line = nullptr;
  for (const engine::LogLine& l : log.Lines()) {
    if (l.level == engine::LogLevel::Error) line = &l;
  }
  ASSERT_NE(line, nullptr);
  size_t at = line->text.find("\"CustomizationStore.unreadable-");
  ASSERT_NE(at, std::string::npos) << line->text;
  std::string aside = line->text.substr(at + 1, line->text.find('"', at + 1) - at - 1);
  EXPECT_EQ(engine::Prefs().GetString(aside), damaged);
  // Leaving the store saves the pages over the damaged text.
  TapTo("CustomizationWindow/Button_Back", HudState::MainMenu);
  CustomizationStoreFormat::Pages pages;
  CustomizationStoreFormat::ReadError error;
  EXPECT_TRUE(CustomizationStoreFormat::Read(StoredText(), pages, error)) << error.text;
  EXPECT_EQ(engine::Prefs().GetString(aside), damaged);
}

// The save moments: leaving the store, losing focus, pausing, quitting.
enum class Moment { LeavingTheStore, FocusLost, Paused, Quit };
// Indexed by the enum's value when the tests are named, so it must keep the order and length of
// Moment.
const char* const kMomentNames[] = {"LeavingTheStore", "FocusLost", "Paused", "Quit"};

class SaveMomentTest : public StoreFixture, public ::testing::WithParamInterface<Moment> {};

TEST_P(SaveMomentTest, AChoiceIsStoredAtTheMoment) {
  LaunchWith(0, "{\"Puck\":" + StoredPage({{false, true}, {false, false}}) + "}");
  OpenStore();
  ShowTab("Tab_Puck");
  TapCell(CT::Puck, 1, "Button_Select");
  switch (GetParam()) {
    case Moment::LeavingTheStore: TapTo("CustomizationWindow/Button_Back", HudState::MainMenu); break;
    case Moment::FocusLost: engine().SendApplicationFocus(false); break;
    case Moment::Paused: engine().SendApplicationPause(true); break;
    case Moment::Quit: engine().SendApplicationQuit(); break;
  }
  // Exactly the store's form, with the choice in it.
  const std::string stored = StoredText();
  EXPECT_EQ(stored, CustomizationStoreFormat::Write(Page(CT::Stick).GetAllModels(), Page(CT::Puck).GetAllModels(),
                                                    Page(CT::Background).GetAllModels()));
  // Each item with its configured price, whatever the loaded text said.
  EXPECT_NE(stored.find("\"Puck\":[{\"indexPack\":0,\"price\":0,\"isLocked\":false,\"selected\":false},"
                        "{\"indexPack\":1,\"price\":" + std::to_string(ConfiguredPrice(CT::Puck, 1)) +
                        ",\"isLocked\":false,\"selected\":true}"),
            std::string::npos)
      << stored;
}

INSTANTIATE_TEST_SUITE_P(Moments, SaveMomentTest,
                         ::testing::Values(Moment::LeavingTheStore, Moment::FocusLost, Moment::Paused, Moment::Quit),
                         [](const auto& info) { return std::string(kMomentNames[static_cast<int>(info.param)]); });

}  // namespace
}  // namespace Quillon::Glidepuck::testing
