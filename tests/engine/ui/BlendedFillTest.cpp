// A see-through one-colour interface rectangle (a dimmer, a fader) blends
// over what is under it to the colour alpha blending gives, to its last row
// and column, whether it is large (drawn as faded copies on a software
// renderer) or small (SDL's own blend); one at full strength covers to the
// same edges with its own colour.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "tests/support/CanvasRectangle.h"

namespace {

struct FillCase {
  const char* name;
  engine::Vec2 position, size;  // canvas units (the output is half the canvas)
  float alpha = 0.6f;
};

class BlendedFillTest : public ::testing::TestWithParam<FillCase> {
 protected:
  engine::Engine engine;
  engine::Renderer renderer{540, 960};
};

TEST_P(BlendedFillTest, BlendsToTheColourAlphaGivesToItsEdges) {
  const FillCase& c = GetParam();
  engine.AddSystem(&renderer);
  testsupport::CanvasRectangle("Under", {0, 0}, {1080, 1920}, {0.8f, 0.2f, 0.1f, 1});
  testsupport::CanvasRectangle("Over", c.position, c.size, {0.1f, 0.3f, 0.9f, c.alpha});
  engine.RunFrame();
  auto expect = [a = c.alpha](float over, float under) {
    return static_cast<int>((over * a + under * (1 - a)) * 255 + 0.5f);
  };
  const int left = static_cast<int>(c.position.x / 2), top = static_cast<int>(c.position.y / 2);
  const int right = static_cast<int>((c.position.x + c.size.x) / 2) - 1;
  const int bottom = static_cast<int>((c.position.y + c.size.y) / 2) - 1;
  for (auto [x, y] : {std::pair{left, top}, {right, bottom}, {(left + right) / 2, (top + bottom) / 2}}) {
    const engine::Color32 p = renderer.PixelAt(x, y);
    EXPECT_LE(std::abs(p.r - expect(0.1f, 0.8f)), 2) << x << "," << y;
    EXPECT_LE(std::abs(p.g - expect(0.3f, 0.2f)), 2) << x << "," << y;
    EXPECT_LE(std::abs(p.b - expect(0.9f, 0.1f)), 2) << x << "," << y;
  }
  // Just outside it, the colour under it is untouched.
  if (right + 1 < 540 && bottom + 1 < 960) {
    EXPECT_EQ(renderer.PixelAt(right + 1, bottom + 1).r, 204);
  }
}

INSTANTIATE_TEST_SUITE_P(Fills, BlendedFillTest,
                         ::testing::Values(FillCase{"TheWholeScreen", {0, 0}, {1080, 1920}},
                                           FillCase{"ABandOfRowsNotAWholeStrip", {100, 300}, {700, 150}},
                                           FillCase{"ASmallPatch", {60, 60}, {40, 40}},
                                           FillCase{"AnOpaqueBand", {100, 300}, {700, 150}, 1.0f},
                                           FillCase{"AnOpaqueSmallPatch", {60, 60}, {40, 40}, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
