// What a picture drawn at another size than its own keeps on a software
// renderer once it is at rest after growing in: one copy at the resting
// size, and the same pixels as a stretched draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/ProceduralArt.h"
#include "tests/engine/render/RenderFixture.h"

namespace rendertest {
namespace {

class StretchedCopiesTest : public RenderFixture {};

// A 0.5 s opening from `from` units wide to `overshoot` past `to` (20
// frames) and back to `to` (10 frames), then a second at rest.
std::vector<float> Opening(float from, float to, float overshoot) {
  std::vector<float> sizes;
  for (int i = 1; i <= 20; ++i) sizes.push_back(from + (to + overshoot - from) * static_cast<float>(i) / 20.0f);
  for (int i = 1; i <= 10; ++i) sizes.push_back(to + overshoot * (1 - static_cast<float>(i) / 10.0f));
  sizes.insert(sizes.end(), 60, to);
  return sizes;
}

TEST_F(StretchedCopiesTest, APictureAtRestAfterAnOpeningKeepsOneCopyAtItsRestingSize) {
  struct Case {
    const char* name;
    float from, to, overshoot;
    bool fadingIn = false;  // faded in over the first half of its opening, as a screen is
  };
  // One world unit is 96 output pixels; the picture is 128 pixels square.
  const Case cases[] = {
      {"grown in", 1.0f, 3.0f, 0},
      {"grown in a tenth past its size and settled back", 1.0f, 3.0f, 0.3f},
      {"shrunk in a little", 3.2f, 3.0f, 0},
      {"grown in while fading in", 1.0f, 3.0f, 0.3f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string("glow ") + c.name;
    const engine::Texture* glow = engine::TextureCache::Shared().Get(
        name, [] { return engine::ProceduralArt::Glow(128, {0.2f, 0.9f, 0.4f, 1}, 0.4f); });
    ASSERT_NE(glow, nullptr);
    engine::SpriteRenderer& sprite = Sprite(name, glow, {0, 0, 0});
    int frame = 0;
    for (float size : Opening(c.from, c.to, c.overshoot)) {
      sprite.size = {size, size};
      sprite.color.a = c.fadingIn ? std::min(1.0f, static_cast<float>(++frame) / 15.0f) : 1.0f;
      engine.RunFrame();
    }
    // One copy: at the resting size, or the scratch it grew in when that is not much larger.
    const int side = static_cast<int>(c.to * kPixelsPerUnit);
    const int64_t rest = static_cast<int64_t>(side) * side;
    EXPECT_GE(glow->DrawnAtPixels(), rest);
    EXPECT_LE(glow->DrawnAtPixels(), rest * 5 / 4);

    // The copy shows what a stretched draw of the picture shows: its glow
    // bright at the centre, fading out by its edge.
    const engine::Color32 centre = Pixel(kCenterX, kCenterY);
    EXPECT_GT(centre.g, 150);
    EXPECT_LT(Pixel(kCenterX + side / 2 - 2, kCenterY).g, centre.g / 4);
    sprite.gameObject().SetActive(false);
  }
}

}  // namespace
}  // namespace rendertest
