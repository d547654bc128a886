// The bars around the 9:16 view on a wide output: the camera's backdrop and
// the glow its edges spill, dimmed with the cover over the view; plain black
// without them.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

class LetterboxTest : public ::testing::Test {
 protected:
  LetterboxTest() {
    engine.AddSystem(&renderer);
    camera = &engine::SceneObject::Create("Main Camera").AddComponent<engine::Camera>();
    camera->backgroundColor = {0, 0, 0, 1};
  }
  int Brightness(int x, int y) const {
    engine::Color32 c = renderer.PixelAt(x, y);
    return c.r + c.g + c.b;
  }

  engine::Engine engine;
  engine::Renderer renderer{1600, 900};  // 16:9: the view is 506 px wide in the middle
  engine::Camera* camera = nullptr;
};

TEST_F(LetterboxTest, BarsCarryTheBackdropAndTheViewsGlowDimmedByTheCover) {
  const SDL_Rect v = engine::LetterboxViewport(1600, 900);
  const int y = 450, nearEdge = v.x - 6, farEdge = 4;
  engine.RunFrame();
  EXPECT_EQ(Brightness(nearEdge, y), 0) << "nothing set: black bars";

  camera->letterboxBackdrop = engine::TextureCache::Shared().Get(
      "dim", [] { return rendertest::SolidSurface({20, 24, 40, 255}); });
  camera->letterboxEdgeGlow = {0.3f, 0.5f, 0.9f, 0.6f};
  engine.RunFrame();
  const int near = Brightness(nearEdge, y), far = Brightness(farEdge, y);
  EXPECT_GE(far, 20 + 24 + 40 - 3) << "the backdrop fills the bar";
  EXPECT_GT(near, far + 60) << "the view's edge glows into the bar";
  EXPECT_GT(near, Brightness(nearEdge, 30)) << "the glow is strongest along the middle of the edge";
  EXPECT_NEAR(Brightness(v.x + v.w + 5, y), near, 12) << "both bars alike";

  camera->letterboxShade = 1;  // a dark cover over the whole view
  engine.RunFrame();
  EXPECT_EQ(Brightness(nearEdge, y), 0);
  EXPECT_EQ(Brightness(farEdge, y), 0);
}

}  // namespace
