// A dialog's panel painted over its veil's colour, drawn alone, looks as the
// plain panel does drawn over the veil: the same to a few levels (rounding) at its
// see-through edge, and within what its inside let through of the screen
// beneath (a couple of percent) where it is made solid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "game/content/GameArt.h"
#include "tests/support/CanvasRectangle.h"

namespace Quillon::Glidepuck {
namespace {

constexpr engine::Color kVeil{0.0f, 0.01f, 0.05f, 0.72f};
constexpr engine::Color kBorder{1.0f, 0.85f, 0.35f, 1};
// The panel on the 1080 x 1920 canvas (the output is half of it).
constexpr engine::Vec2 kPanelAt{80, 200}, kPanelSize{920, 1500};
constexpr int kShortSide = 460;

class PanelOverVeilTest : public ::testing::TestWithParam<engine::Color> {
 protected:
  engine::Image& Panel(const GameArt::SlicedPicture& picture) {
    engine::Image& image = testsupport::CanvasRectangle("Panel", kPanelAt, kPanelSize, {1, 1, 1, 1});
    image.texture = picture.texture->sdl();
    image.type = engine::Image::Type::Sliced;
    image.sliceBorder = {picture.border, picture.border, picture.border, picture.border};
    image.sliceScale = 2;
    return image;
  }
  engine::Engine engine;
  engine::Renderer renderer{540, 960};
};

TEST_P(PanelOverVeilTest, LooksAsThePanelOverTheVeil) {
  engine.AddSystem(&renderer);
  testsupport::CanvasRectangle("Beneath", {0, 0}, {1080, 1920}, GetParam());
  engine::Image& veil = testsupport::CanvasRectangle("Veil", {0, 0}, {1080, 1920}, kVeil);
  engine::Image& plain = Panel(GameArt::SlicedPanel(kBorder, kShortSide));
  const GameArt::SlicedPicture over = GameArt::SlicedPanel(kBorder, kShortSide, kVeil);
  ASSERT_NE(over.texture, nullptr);
  engine::Image& painted = Panel(over);
  painted.gameObject().SetActive(false);
  engine.RunFrame();
  const int left = 40, top = 100, right = 500, bottom = 850;
  std::vector<engine::Color32> expected;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) expected.push_back(renderer.PixelAt(x, y));
  }
  veil.gameObject().SetActive(false);
  plain.gameObject().SetActive(false);
  painted.gameObject().SetActive(true);
  engine.RunFrame();

  // What the solid inside leaves out: the share of the screen beneath that
  // came through glass and veil, of the widest difference it can make.
  const int solidAllowance = 2 + static_cast<int>(std::ceil(0.08f * (1 - kVeil.a) * 255));
  size_t i = 0;
  int worstEdge = 0, worstInside = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x, ++i) {
      const engine::Color32 got = renderer.PixelAt(x, y), want = expected[i];
      const int d = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
      // The outer glow, ten pixels wide, stays see-through.
      const bool edge = x < left + 10 || x >= right - 10 || y < top + 10 || y >= bottom - 10;
      (edge ? worstEdge : worstInside) = std::max(edge ? worstEdge : worstInside, d);
    }
  }
  EXPECT_LE(worstEdge, 3);
  EXPECT_LE(worstInside, solidAllowance);
}

INSTANTIATE_TEST_SUITE_P(Beneath, PanelOverVeilTest,
                         ::testing::Values(engine::Color{0, 0, 0, 1}, engine::Color{1, 1, 1, 1},
                                           engine::Color{0.9f, 0.4f, 0.1f, 1}));

}  // namespace
}  // namespace Quillon::Glidepuck
