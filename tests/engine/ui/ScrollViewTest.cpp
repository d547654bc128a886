// The item grid and the scroll view around it, driven through the real event
// system and drawn by the real renderer: cells land where the grid puts them,
// a swipe scrolls (and clicks nothing), a tap clicks, what is scrolled out of
// the window is neither drawn nor tapped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::PointerEvent;
using engine::SceneObject;
using engine::UiRect;
using engine::Vec2;

// --- The grid ----------------------------------------------------------------

struct GridCase {
  const char* name;
  int columns;  // 0: as many as fit
  int children;
  int expectColumns;
  float expectHeight;
};

class GridLayoutTest : public ::testing::TestWithParam<GridCase> {
 protected:
  engine::Engine engine;
};

TEST_P(GridLayoutTest, PlacesCellsRowByRowAndFitsItsHeight) {
  const GridCase& c = GetParam();
  SceneObject& root = SceneObject::Create("Grid");
  auto& rect = root.AddComponent<UiRect>();
  rect.Place({0, 0}, {0, 0}, {1000, 100}, {0, 0});
  auto& grid = root.AddComponent<engine::GridLayout>();
  grid.cellSize = {300, 380};
  grid.spacing = {20, 30};
  grid.padding = {10, 10, 40, 60};
  grid.columns = c.columns;
  std::vector<UiRect*> cells;
  for (int i = 0; i < c.children; ++i) {
    SceneObject& cell = SceneObject::Create("Cell" + std::to_string(i), &root);
    cells.push_back(&cell.AddComponent<UiRect>());
  }
  // A hidden child takes no place.
  SceneObject::Create("Hidden", &root).AddComponent<UiRect>().gameObject().SetActive(false);
  engine.RunFrame();

  EXPECT_EQ(grid.ColumnCount(), c.expectColumns);
  EXPECT_FLOAT_EQ(rect.size().y, c.expectHeight);
  const float blockWidth = c.expectColumns * 300.0f + (c.expectColumns - 1) * 20.0f;
  const float left = 10 + (980 - blockWidth) / 2;
  for (int i = 0; i < c.children; ++i) {
    engine::Rect r = cells[static_cast<size_t>(i)]->unscaledRect();
    EXPECT_FLOAT_EQ(r.x, left + (i % c.expectColumns) * 320.0f) << "cell " << i;
    EXPECT_FLOAT_EQ(r.y, 40 + (i / c.expectColumns) * 410.0f) << "cell " << i;
    EXPECT_FLOAT_EQ(r.width, 300);
    EXPECT_FLOAT_EQ(r.height, 380);
  }
}

INSTANTIATE_TEST_SUITE_P(Grids, GridLayoutTest,
                         ::testing::Values(GridCase{"EightFillThreeColumnsAndAThirdRow", 0, 8, 3,
                                                    40 + 3 * 380 + 2 * 30 + 60},
                                           GridCase{"TwoColumnsGiven", 2, 5, 2, 40 + 3 * 380 + 2 * 30 + 60},
                                           GridCase{"OneRowWhenFewer", 0, 2, 3, 40 + 380 + 60},
                                           GridCase{"EmptyIsOnlyPadding", 0, 0, 3, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The scroll view -----------------------------------------------------------

// A 1000 x 800 window at canvas (40, 200) onto 12 cells of 300 x 380 in three
// columns: four rows, 40 + 4 x 380 + 3 x 30 + 40 = 1690 pixels of content.
class ScrollViewTest : public ::testing::Test {
 protected:
  static constexpr float kViewTop = 200, kViewHeight = 800, kContentHeight = 1690;

  ScrollViewTest() {
    engine::Input::Reset();
    engine.AddSystem(&events);
    engine.AddSystem(&renderer);
    SceneObject& window = SceneObject::Create("Viewport");
    auto& viewRect = window.AddComponent<UiRect>();
    viewRect.Place({0, 0}, {40, kViewTop}, {1000, kViewHeight}, {0, 0});
    SceneObject& body = SceneObject::Create("Content", &window);
    auto& bodyRect = body.AddComponent<UiRect>();
    auto& grid = body.AddComponent<engine::GridLayout>();
    grid.cellSize = {300, 380};
    grid.spacing = {30, 30};
    grid.padding = {0, 0, 40, 40};
    grid.columns = 3;
    for (int i = 0; i < 12; ++i) {
      SceneObject& cell = SceneObject::Create("Cell" + std::to_string(i), &body);
      cell.AddComponent<UiRect>().raycastTarget = true;
      auto& image = cell.AddComponent<engine::Image>();
      image.color = {1, 0, 0, 1};
      auto& button = cell.AddComponent<engine::Button>();
      button.onClick.AddListener([this, i] { clicks.push_back(i); });
      this->cells.push_back(&cell);
    }
    scroll = &window.AddComponent<engine::ScrollView>();
    scroll->viewport = &viewRect;
    scroll->content = &bodyRect;
    engine.RunFrame();
    engine.RunFrame();
  }
  ~ScrollViewTest() override { engine::Input::Reset(); }

  void Pointer(PointerEvent::Kind kind, Vec2 at) {
    engine::Input::Queue({kind, 0, at});
    engine.RunFrame();
  }
  // A finger from `from` to `to` in `steps` frames, then lifted there.
  void Swipe(Vec2 from, Vec2 to, int steps = 6) {
    Pointer(PointerEvent::Kind::Down, from);
    for (int s = 1; s <= steps; ++s) Pointer(PointerEvent::Kind::Move, from + (to - from) * (float(s) / steps));
    Pointer(PointerEvent::Kind::Up, to);
  }
  Vec2 CentreOf(int cell) { return cells[static_cast<size_t>(cell)]->GetComponent<UiRect>()->center(); }
  void Tap(Vec2 at) {
    Pointer(PointerEvent::Kind::Down, at);
    Pointer(PointerEvent::Kind::Move, at + Vec2{4, -3});  // a finger is never quite still
    Pointer(PointerEvent::Kind::Up, at + Vec2{4, -3});
  }

  engine::EventSystem events;
  engine::Engine engine;
  engine::Renderer renderer{540, 960};  // half the canvas
  engine::ScrollView* scroll = nullptr;
  std::vector<SceneObject*> cells;
  std::vector<int> clicks;
};

TEST_F(ScrollViewTest, ScrollsAsFarAsTheContentReaches) {
  EXPECT_FLOAT_EQ(scroll->MaxOffset(), kContentHeight - kViewHeight);
  EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0);
}

TEST_F(ScrollViewTest, ATapClicksTheCellAndScrollsNothing) {
  Tap(CentreOf(4));
  EXPECT_EQ(clicks, std::vector<int>{4});
  EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0);
}

TEST_F(ScrollViewTest, ASwipeStartedOnACellScrollsWithTheFingerAndClicksNothing) {
  scroll->inertia = false;
  Vec2 from = CentreOf(4);
  Swipe(from, from + Vec2{0, -300});
  EXPECT_TRUE(clicks.empty());
  // The content follows the finger from where the drag began: after the first
  // 50-pixel step, which took the press past the drag threshold.
  EXPECT_NEAR(scroll->ScrollOffset(), 250, 0.5f);
  EXPECT_NEAR(CentreOf(4).y, from.y - 250, 0.5f) << "the cell moved with the finger";
  // The button was let go when the swipe took over: it takes the next tap.
  Tap(CentreOf(4));
  EXPECT_EQ(clicks, std::vector<int>{4});
}

TEST_F(ScrollViewTest, StopsAtBothEnds) {
  scroll->inertia = false;
  Swipe({540, 900}, {540, 220}, 10);
  Swipe({540, 900}, {540, 220}, 10);
  EXPECT_FLOAT_EQ(scroll->ScrollOffset(), scroll->MaxOffset());
  EXPECT_NEAR(CentreOf(11).y + 190 + 40, kViewTop + kViewHeight, 0.5f) << "last row ends at the window's bottom";
  Swipe({540, 300}, {540, 990}, 10);
  Swipe({540, 300}, {540, 990}, 10);
  EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0);
}

TEST_F(ScrollViewTest, AFlickGlidesOnThenStops) {
  Swipe({540, 900}, {540, 600}, 3);  // 100 px a frame
  float atRelease = scroll->ScrollOffset();
  for (int i = 0; i < 10; ++i) engine.RunFrame();
  EXPECT_GT(scroll->ScrollOffset(), atRelease + 50) << "the content glides on";
  for (int i = 0; i < 240; ++i) engine.RunFrame();
  float settled = scroll->ScrollOffset();
  engine.RunFrame();
  EXPECT_FLOAT_EQ(scroll->ScrollOffset(), settled) << "and comes to rest";
  EXPECT_LE(settled, scroll->MaxOffset());
}

TEST_F(ScrollViewTest, WhatLiesOutsideTheWindowIsNeitherDrawnNorTapped) {
  // Row 3 (cells 9..11) starts at 200 + 40 + 3 x 410 = 1470, below the window's bottom at 1000.
  Vec2 hidden = CentreOf(10);
  ASSERT_GT(hidden.y, kViewTop + kViewHeight);
  Tap(hidden);
  EXPECT_TRUE(clicks.empty());
  renderer.Render();
  // Canvas to output pixels: half size.
  EXPECT_EQ(renderer.PixelAt(static_cast<int>(hidden.x / 2), static_cast<int>(hidden.y / 2)).r, 0)
      << "a cell below the window is not drawn";
  Vec2 shown = CentreOf(1);
  EXPECT_EQ(renderer.PixelAt(static_cast<int>(shown.x / 2), static_cast<int>(shown.y / 2)).r, 255);
  // Row 1 (650 .. 1030) straddles the window's bottom edge: drawn above it, cut below it.
  Vec2 cut = CentreOf(4);
  float rowTop = cut.y - 190;
  ASSERT_LT(rowTop, kViewTop + kViewHeight);
  EXPECT_EQ(renderer.PixelAt(static_cast<int>(cut.x / 2), static_cast<int>((kViewTop + kViewHeight) / 2) - 3).r, 255);
  EXPECT_EQ(renderer.PixelAt(static_cast<int>(cut.x / 2), static_cast<int>((kViewTop + kViewHeight) / 2) + 3).r, 0);
}

}  // namespace

TEST_F(ScrollViewTest, ACellScrolledAwayIssuesNoDrawUntilItComesBack) {
  // Each frame's draws, by the cell whose image made them.
  std::vector<int> drawnCells;
  renderer.SetDrawObserver([&](const engine::DrawCall& call) {
    for (size_t i = 0; i < cells.size(); ++i) {
      if (call.source && &call.source->gameObject() == cells[i]) drawnCells.push_back(static_cast<int>(i));
    }
  });
  auto drawsOf = [&](int cell) { return std::count(drawnCells.begin(), drawnCells.end(), cell); };
  renderer.Render();
  EXPECT_EQ(drawsOf(0), 1);
  EXPECT_EQ(drawsOf(4), 1) << "a cell cut by the window's edge is drawn";
  EXPECT_EQ(drawsOf(10), 0) << "a cell below the window issues no draw";

  scroll->SetScrollOffset(scroll->MaxOffset());
  drawnCells.clear();
  renderer.Render();
  EXPECT_EQ(drawsOf(0), 0) << "a cell scrolled above the window issues no draw";
  EXPECT_EQ(drawsOf(10), 1);
  renderer.SetDrawObserver({});
}
