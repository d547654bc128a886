// A list of 1,000 items in a scroll view, its cells made and bound by a
// recycling grid: only the rows in view have cells, yet every item is there
// to scroll to, to tap and to reach with the keys, each cell showing the
// item in its place.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingGrid.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/SdlInput.h"

namespace {

using engine::PointerEvent;
using engine::SceneObject;
using engine::UiRect;
using engine::Vec2;

// A 1000 x 800 window at canvas (40, 200) onto cells of 300 x 380 in three
// columns, 30 apart, 40 of padding above and below: a row every 410 pixels.
// The window shows parts of at most three rows; with a row either side, five.
class RecyclingGridTest : public ::testing::Test {
 protected:
  static constexpr int kItems = 1000;
  static constexpr float kViewTop = 200, kViewHeight = 800;
  static constexpr int kMostCells = 5 * 3;

  void SetUp() override {
    engine::HostOptions options;
    options.memoryPrefs = true;
    options.render = true;  // 540 x 960, half the canvas
    host = std::make_unique<engine::Host>(options);
    host->engine().RegisterScene(0, "List", [](engine::Scene&) {});
    host->engine().LoadSceneNow(0);

    SceneObject& frame = SceneObject::Create("List");
    frame.AddComponent<UiRect>().Place({0, 0}, {40, kViewTop}, {1000, kViewHeight}, {0, 0});
    SceneObject& window = SceneObject::Create("Viewport", &frame);
    auto& viewRect = window.AddComponent<UiRect>();
    viewRect.Stretch();
    SceneObject& body = SceneObject::Create("Content", &window);
    auto& bodyRect = body.AddComponent<UiRect>();
    scroll = &frame.AddComponent<engine::ScrollView>();
    scroll->viewport = &viewRect;
    scroll->content = &bodyRect;
    scroll->inertia = false;
    grid = &body.AddComponent<engine::RecyclingGrid>();
    grid->cellSize = {300, 380};
    grid->spacing = {30, 30};
    grid->padding = {0, 0, 40, 40};
    grid->columns = 3;
    grid->scroll = scroll;
    grid->count = kItems;
    grid->make = [this](SceneObject& parent) {
      SceneObject& cell = SceneObject::Create("Cell", &parent);
      cell.AddComponent<UiRect>().raycastTarget = true;
      cell.AddComponent<engine::Image>().color = {1, 0, 0, 1};
      SceneObject* made = &cell;
      cell.AddComponent<engine::Button>().onClick.AddListener([this, made] { clicks.push_back(made->name); });
      return &cell;
    };
    grid->bind = [this](SceneObject& cell, int item) {
      cell.name = "Item" + std::to_string(item);
      ++binds[item];
    };
    grid->Refresh();
    Frame();
  }
  void TearDown() override {
    host.reset();
    engine::Input::Reset();
  }

  void Frame() { host->RunFrame(); }
  void Pointer(PointerEvent::Kind kind, Vec2 at) {
    engine::Input::Queue({kind, 0, at});
    Frame();
  }
  void Tap(Vec2 at) {
    Pointer(PointerEvent::Kind::Down, at);
    Pointer(PointerEvent::Kind::Up, at);
  }
  void Key(SDL_Keycode key) {
    testsupport::PushKey(key, true);
    Frame();
    testsupport::PushKey(key, false);
    Frame();
  }
  // The cells a frame walks: the active objects under the content.
  int ActiveCells() {
    int active = 0;
    const SceneObject& content = scroll->content->gameObject();
    for (size_t i = 0; i < content.childCount(); ++i) active += content.child(i)->activeSelf() ? 1 : 0;
    return active;
  }
  // Item `item`'s cell lies wholly inside the window.
  bool WhollyInView(int item) {
    SceneObject* cell = grid->CellOf(item);
    if (!cell) return false;
    engine::Rect r = cell->GetComponent<UiRect>()->canvasRect(), view = scroll->viewport->canvasRect();
    return r.y >= view.y - 0.5f && r.y + r.height <= view.y + view.height + 0.5f;
  }

  std::unique_ptr<engine::Host> host;
  engine::ScrollView* scroll = nullptr;
  engine::RecyclingGrid* grid = nullptr;
  std::vector<std::string> clicks;
  std::map<int, int> binds;
};

TEST_F(RecyclingGridTest, OnlyTheRowsInViewHaveCellsYetTheFarEndIsThereToScrollToAndTap) {
  // 334 rows: the whole list's height, so the view scrolls over all of it.
  EXPECT_FLOAT_EQ(scroll->content->size().y, 40 + 334 * 380 + 333 * 30 + 40);
  EXPECT_LE(grid->PoolSize(), kMostCells);
  EXPECT_NE(grid->CellOf(0), nullptr);
  EXPECT_NE(grid->CellOf(8), nullptr) << "the row below the window is ready";
  EXPECT_EQ(grid->CellOf(30), nullptr);

  // A finger swipes down the list a window at a time, to the end.
  const Vec2 centre{540, kViewTop + kViewHeight / 2};
  while (scroll->ScrollOffset() < scroll->MaxOffset()) {
    Pointer(PointerEvent::Kind::Down, centre + Vec2{0, 350});
    for (int step = 1; step <= 7; ++step) Pointer(PointerEvent::Kind::Move, centre + Vec2{0, 350 - 100.0f * step});
    Pointer(PointerEvent::Kind::Up, centre + Vec2{0, -350});
    ASSERT_LE(ActiveCells(), kMostCells) << "at " << scroll->ScrollOffset();
  }
  EXPECT_LE(grid->PoolSize(), kMostCells) << "cells are reused, not made anew";
  ASSERT_TRUE(WhollyInView(999));
  EXPECT_EQ(grid->CellOf(0), nullptr);
  EXPECT_TRUE(clicks.empty()) << "a swipe clicks nothing";
  Tap(grid->CellOf(999)->GetComponent<UiRect>()->center());
  Tap(grid->CellOf(996)->GetComponent<UiRect>()->center());
  EXPECT_EQ(clicks, (std::vector<std::string>{"Item999", "Item996"}));
}

TEST_F(RecyclingGridTest, TheCellReadyBelowTheWindowIssuesNoDrawUntilItScrollsIn) {
  // Each frame's draws, by the item whose cell made them.
  std::vector<std::string> drawn;
  host->renderer().SetDrawObserver([&](const engine::DrawCall& call) {
    if (call.source) drawn.push_back(call.source->gameObject().name);
  });
  auto draws = [&](int item) { return std::count(drawn.begin(), drawn.end(), "Item" + std::to_string(item)); };
  Frame();
  // Row 2 (items 6..8) starts at 40 + 2 x 410 = 860 of the content, below the window's 800.
  ASSERT_NE(grid->CellOf(7), nullptr);
  EXPECT_EQ(draws(1), 1);
  EXPECT_EQ(draws(4), 1) << "a cell cut by the window's edge is drawn";
  EXPECT_EQ(draws(7), 0) << "the cell made ahead below the window issues no draw";
  scroll->SetScrollOffset(500);
  drawn.clear();
  Frame();
  EXPECT_EQ(draws(7), 1);
  EXPECT_EQ(draws(1), 0) << "a cell scrolled above the window issues no draw";
  host->renderer().SetDrawObserver({});
}

TEST_F(RecyclingGridTest, ACellKeepsItsItemWhileItStaysInTheWindow) {
  SceneObject* cell = grid->CellOf(4);
  ASSERT_NE(cell, nullptr);
  ASSERT_EQ(binds[4], 1);
  scroll->SetScrollOffset(300);
  Frame();
  EXPECT_EQ(grid->CellOf(4), cell);
  EXPECT_EQ(binds[4], 1) << "not bound again";
  // Far away and back: the item is shown again, on whichever cell is free.
  scroll->SetScrollOffset(20000);
  Frame();
  EXPECT_EQ(grid->CellOf(4), nullptr);
  scroll->SetScrollOffset(0);
  Frame();
  ASSERT_NE(grid->CellOf(4), nullptr);
  EXPECT_EQ(grid->CellOf(4)->name, "Item4");
  EXPECT_LE(grid->PoolSize(), kMostCells);
}

TEST_F(RecyclingGridTest, AListShorterThanTheWindowShowsEveryItemAndPutsTheSpareCellsAway) {
  grid->count = 4;
  grid->Refresh();
  Frame();
  EXPECT_FLOAT_EQ(scroll->content->size().y, 40 + 2 * 380 + 30 + 40);
  EXPECT_EQ(ActiveCells(), 4);
  for (int item = 0; item < 4; ++item) {
    ASSERT_NE(grid->CellOf(item), nullptr) << item;
    EXPECT_EQ(grid->CellOf(item)->name, "Item" + std::to_string(item));
  }
  EXPECT_EQ(grid->CellOf(4), nullptr);
  grid->count = 0;
  grid->Refresh();
  EXPECT_EQ(ActiveCells(), 0);
  EXPECT_FLOAT_EQ(scroll->MaxOffset(), 0);
}

TEST_F(RecyclingGridTest, TheKeysMoveTheFocusDownTheListOntoCellsMadeAsTheyScrollIn) {
  Key(SDLK_DOWN);  // shows the focus on the first item
  ASSERT_NE(host->navigation().focused(), nullptr);
  EXPECT_EQ(host->navigation().focused()->gameObject().name, "Item0");
  // Down the first column, a row a step, far past what had cells at the start.
  for (int row = 1; row <= 12; ++row) {
    Key(SDLK_DOWN);
    engine::Component* focused = host->navigation().focused();
    ASSERT_NE(focused, nullptr) << "row " << row;
    ASSERT_EQ(focused->gameObject().name, "Item" + std::to_string(3 * row));
    EXPECT_TRUE(WhollyInView(3 * row)) << "row " << row << " is scrolled into view";
  }
  EXPECT_LE(grid->PoolSize(), kMostCells);
  Key(SDLK_RIGHT);
  Key(SDLK_RETURN);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Item37"}));
  // And back up to the top.
  for (int row = 11; row >= 0; --row) Key(SDLK_UP);
  EXPECT_EQ(host->navigation().focused()->gameObject().name, "Item1");
  EXPECT_TRUE(WhollyInView(1));
}

}  // namespace
