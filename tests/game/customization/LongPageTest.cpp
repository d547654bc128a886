// The skin store with a stick page of 1,000 items, as a player meets it: the
// page swiped to its far end, an item bought and chosen there and still owned
// and in use after the game starts again, and the keys walking the focus down
// onto cells that only came to be as they scrolled in - while the page keeps
// no more cells than its window shows.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bench/DesignerCopy.h"
#include "bench/LongStickPage.h"
#include "engine/host/Host.h"
#include "tests/game/customization/StoreFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

using CT = CustomizationType;

constexpr int kItems = 1000;
// The stick page's window (1,130 pixels; a row of 350 every 366) shows parts
// of at most five rows of three; with a row either side, seven.
constexpr int kMostCells = 7 * 3;

class LongPageTest : public StoreFixture {
 protected:
  void LaunchLong(int diamonds, const std::optional<std::string>& stored = std::nullopt) {
    if (!copy_) {
      copy_.emplace();
      copy_->Write("customization.json", bench::WithSticks(copy_->Read("customization.json"), kItems));
      copy_->Use();
    }
    LaunchWith(diamonds, stored);
    ASSERT_EQ(Page(CT::Stick).CountItems(), kItems);
  }
  engine::ScrollView& Scroll() { return *Page(CT::Stick).Grid()->scroll; }
  // Flicks the page up, as a thumb would, until it rests at its far end.
  void FlickToTheEnd() {
    engine::Rect view = Scroll().viewport->canvasRect();
    const engine::Vec2 low{view.x + view.width / 2, view.y + view.height - 100};
    for (int flick = 0; flick < 200 && Scroll().ScrollOffset() < Scroll().MaxOffset(); ++flick) {
      engine::Input::Queue({engine::PointerEvent::Kind::Down, 8, low});
      Frames(1);
      for (int step = 1; step <= 3; ++step) {
        engine::Input::Queue({engine::PointerEvent::Kind::Move, 8, low - engine::Vec2{0, 250.0f * step}});
        Frames(1);
      }
      engine::Input::Queue({engine::PointerEvent::Kind::Up, 8, low - engine::Vec2{0, 750}});
      Frames(30);
      ASSERT_LE(Page(CT::Stick).Grid()->PoolSize(), kMostCells) << "at " << Scroll().ScrollOffset();
    }
    Frames(400);  // the last glide comes to rest
    ASSERT_FLOAT_EQ(Scroll().ScrollOffset(), Scroll().MaxOffset());
  }

 private:
  std::optional<bench::DesignerCopy> copy_;
};

TEST_F(LongPageTest, AnItemBoughtAtTheFarEndStaysOwnedAndInUseAfterARestart) {
  LaunchLong(100000);
  OpenStore();
  EXPECT_LE(Page(CT::Stick).Grid()->PoolSize(), kMostCells);
  FlickToTheEnd();
  EXPECT_EQ(Shows(CT::Stick, kItems - 1), CellShows::Buy);
  EXPECT_EQ(PriceShown(CT::Stick, kItems - 1), std::to_string(ConfiguredPrice(CT::Stick, kItems - 1)));
  TapCell(CT::Stick, kItems - 2, "Button_Buy");
  TapCell(CT::Stick, kItems - 1, "Button_Buy");
  TapCell(CT::Stick, kItems - 2, "Button_Select");
  EXPECT_EQ(Shows(CT::Stick, kItems - 2), CellShows::Chosen);
  EXPECT_EQ(Shows(CT::Stick, kItems - 1), CellShows::Select);
  EXPECT_EQ(Balance(), 100000 - ConfiguredPrice(CT::Stick, kItems - 2) - ConfiguredPrice(CT::Stick, kItems - 1));
  EXPECT_EQ(Page(CT::Stick).SelectedIndex(), kItems - 2);
  // Back at the top the first stick, scrolled away meanwhile, is no longer the one in use.
  Scroll().SetScrollOffset(0);
  Frames(2);
  EXPECT_EQ(Shows(CT::Stick, 0), CellShows::Select);
  EXPECT_EQ(Shows(CT::Stick, 1), CellShows::Buy);

  TapTo("CustomizationWindow/Button_Back", HudState::MainMenu);
  const std::string stored = StoredText();
  const int balance = Balance();
  TearDown();
  LaunchLong(balance, stored);
  OpenStore();
  EXPECT_EQ(Page(CT::Stick).SelectedIndex(), kItems - 2);
  EXPECT_EQ(Shows(CT::Stick, 0), CellShows::Select);
  FlickToTheEnd();
  EXPECT_EQ(Shows(CT::Stick, kItems - 2), CellShows::Chosen);
  EXPECT_EQ(Shows(CT::Stick, kItems - 1), CellShows::Select);
  EXPECT_EQ(Shows(CT::Stick, kItems - 3), CellShows::Buy);
  EXPECT_EQ(PriceShown(CT::Stick, kItems - 3), std::to_string(ConfiguredPrice(CT::Stick, kItems - 3)));
}

TEST_F(LongPageTest, TheKeysWalkTheFocusDownOntoCellsMadeAsTheyScrollIn) {
  LaunchLong(100000);
  OpenStore();
  engine::UiNavigation& keys = host->navigation();
  // The first key shows the focus; then down the page's first column, a row a step.
  keys.Perform(engine::UiNavigation::Action::Down);
  int item = -1;
  for (int step = 0; step < 40 && item < 60; ++step) {
    keys.Perform(engine::UiNavigation::Action::Down);
    Frames(1);
    engine::Component* focused = keys.focused();
    ASSERT_NE(focused, nullptr);
    auto* cell = focused->gameObject().GetComponentInParent<CustomizableView>();
    if (!cell) continue;  // still above the page (a tab)
    ASSERT_GT(cell->GetModel().indexPack, item) << "the focus goes on down";
    item = cell->GetModel().indexPack;
    engine::Rect r = cell->gameObject().GetComponent<engine::UiRect>()->canvasRect();
    engine::Rect view = Scroll().viewport->canvasRect();
    EXPECT_GE(r.y, view.y - 0.5f) << item;
    EXPECT_LE(r.y + r.height, view.y + view.height + 0.5f) << item << " is wholly in view";
  }
  ASSERT_GE(item, 60) << "far below the cells the page had when it opened";
  EXPECT_LE(Page(CT::Stick).Grid()->PoolSize(), kMostCells);
  // Enter buys the item the focus is on, and no other.
  keys.Perform(engine::UiNavigation::Action::Press);
  Frames(1);
  EXPECT_EQ(Page(CT::Stick).SelectedIndex(), item);
  EXPECT_EQ(Shows(CT::Stick, item), CellShows::Chosen);
  EXPECT_EQ(Balance(), 100000 - ConfiguredPrice(CT::Stick, item));
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
