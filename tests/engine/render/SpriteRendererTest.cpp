// Where and how sprites land on the headless output: world to pixel mapping,
// scale, the position hook, orientation, sorting order and blending.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/ProceduralArt.h"
#include "tests/engine/render/RenderFixture.h"

namespace rendertest {
namespace {

using engine::Color32;
using engine::SpriteRenderer;
using engine::Vec3;

struct Point {
  int x, y;
};

// Three full channels add up to 765 and a single one to 255, so a pure red or blue pixel counts as
// neither lit nor dark. IsLit therefore suits white sprites; the coloured ones below are judged
// channel by channel.
bool IsLit(Color32 c) { return c.r + c.g + c.b > 600; }
bool IsDark(Color32 c) { return c.r + c.g + c.b < 10; }

class SpriteRendererTest : public RenderFixture {};

TEST_F(SpriteRendererTest, RedGlowAtTheOriginColoursTheCentreAndFadesOut) {
  const engine::Texture* glow =
      engine::TextureCache::Shared().Get("glow", [] { return engine::ProceduralArt::Glow(256, {1, 0, 0, 1}, 0); });
  ASSERT_NE(glow, nullptr);
  Sprite("Glow", glow, {0, 0, 0});
  engine.RunFrame();

  Color32 centre = Pixel(kCenterX, kCenterY);
  EXPECT_GT(centre.r, 200);
  EXPECT_LT(centre.g, 30);
  EXPECT_LT(centre.b, 30);
  // Falls off towards the edge of its one-unit square and is gone beyond it.
  EXPECT_LT(Pixel(kCenterX + 30, kCenterY).r, centre.r);
  // One unit is 96 pixels, so the square ends 48 from its centre and 50 lies outside it. The next
  // point, 47 across and 47 down, is still inside the square but about 66 pixels from the centre,
  // which shows that the glow is round.
  EXPECT_TRUE(IsDark(Pixel(kCenterX + 50, kCenterY)));
  EXPECT_TRUE(IsDark(Pixel(kCenterX + 47, kCenterY + 47)));
}

TEST_F(SpriteRendererTest, WorldPlacementScaleAndPositionSource) {
  struct Case {
    std::string name;
    std::function<void(SpriteRenderer&)> setup;
    // Sample points in output pixels, where y grows downward. With the centre at (270, 480), scale
    // 3 makes the sprite 57.6 wide, so 26 is inside and 31 outside its 28.8 half width, and a
    // position of (-1, -2) lands at 270 - 96 = 174, 480 + 192 = 672. An empty lit list leaves only
    // the dark checks.
    std::vector<Point> lit, dark;
  };
  // A white 0.2-unit sprite is 19.2 pixels wide: 9.6 either side of its centre.
  const std::vector<Case> cases = {
      {"at the origin", [](SpriteRenderer&) {}, {{kCenterX, kCenterY}, {kCenterX + 8, kCenterY}},
       {{kCenterX + 12, kCenterY}}},
      {"x = 2 draws at 270 + 2 * 96 = 462",
       [](SpriteRenderer& s) { s.transform().SetPosition({2, 0, 0}); }, {{462, kCenterY}},
       {{kCenterX, kCenterY}, {450, kCenterY}}},
      {"y up is the screen's up: y = 3 draws at 480 - 288 = 192",
       [](SpriteRenderer& s) { s.transform().SetPosition({0, 3, 0}); }, {{kCenterX, 192}},
       {{kCenterX, kCenterY}, {kCenterX, 768}}},
      {"the object's scale multiplies the size",
       [](SpriteRenderer& s) { s.transform().SetLocalScale({3, 3, 1}); }, {{kCenterX + 26, kCenterY - 26}},
       {{kCenterX + 31, kCenterY}}},
      {"positionSource replaces the Transform's position",
       [](SpriteRenderer& s) { s.positionSource = [] { return Vec3{-1, -2, 0}; }; }, {{174, 672}},
       {{kCenterX, kCenterY}}},
      {"a transparent tint draws nothing", [](SpriteRenderer& s) { s.color = {1, 1, 1, 0}; }, {},
       {{kCenterX, kCenterY}}},
      {"no texture draws nothing", [](SpriteRenderer& s) { s.texture = nullptr; }, {}, {{kCenterX, kCenterY}}},
  };
  const engine::Texture* white = Solid("white", {255, 255, 255, 255});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpriteRenderer& sprite = Sprite("Sprite", white, {0, 0, 0}, {0.2f, 0.2f});
    c.setup(sprite);
    engine.RunFrame();
    for (Point p : c.lit) EXPECT_TRUE(IsLit(Pixel(p.x, p.y))) << "lit at " << p.x << "," << p.y;
    for (Point p : c.dark) EXPECT_TRUE(IsDark(Pixel(p.x, p.y))) << "dark at " << p.x << "," << p.y;
    // The sprite goes before the next case, or its pixels could show up in that case's dark
    // points. The reference is dead from here on.
    engine::DestroyImmediate(sprite.gameObject());
  }
}

TEST_F(SpriteRendererTest, RotationAndFlipTurnThePicture) {
  // Top half red, bottom half blue.
  const engine::Texture* twoTone = engine::TextureCache::Shared().Get("two-tone", [] {
    // The whole square is painted blue first and the upper 16 of its 32 rows are then covered with
    // red. Surface rows count from the top, so y = 0 is the picture's upper edge.
    engine::SurfacePtr s = SolidSurface({0, 0, 255, 255}, 32, 32);
    SDL_Rect top{0, 0, 32, 16};
    SDL_FillRect(s.get(), &top, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    return s;
  });
  struct Case {
    std::string name;
    float rotation;
    bool flipY;
    Point red, blue;
  };
  // 30 pixels is well inside a half that reaches 48 from the centre, clear of both the seam and
  // the outer edge. Above means a smaller y, because pixel rows grow downward.
  const Point above{kCenterX, kCenterY - 30}, below{kCenterX, kCenterY + 30};
  const Point left{kCenterX - 30, kCenterY}, right{kCenterX + 30, kCenterY};
  const std::vector<Case> cases = {
      {"upright", 0, false, above, below},
      {"flipped top to bottom", 0, true, below, above},
      {"a quarter turn counter-clockwise takes the top to the left", 90, false, left, right},
      {"a quarter turn clockwise takes the top to the right", -90, false, right, left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpriteRenderer& sprite = Sprite("Sprite", twoTone, {0, 0, 0});
    sprite.transform().SetRotation(c.rotation);
    sprite.flipY = c.flipY;
    engine.RunFrame();
    Color32 red = Pixel(c.red.x, c.red.y), blue = Pixel(c.blue.x, c.blue.y);
    EXPECT_TRUE(red.r > 200 && red.b < 50) << int(red.r) << "," << int(red.g) << "," << int(red.b);
    EXPECT_TRUE(blue.b > 200 && blue.r < 50) << int(blue.r) << "," << int(blue.g) << "," << int(blue.b);
    engine::DestroyImmediate(sprite.gameObject());
  }
}

TEST_F(SpriteRendererTest, HigherSortingOrderIsDrawnOnTopWhateverTheCreationOrder) {
  struct Case {
    int redOrder, blueOrder;
    bool redCreatedFirst;
    bool redOnTop;
  };
  // The first two rows share their orders and differ only in who was created first, so creation
  // order cannot explain both results. Negative orders are covered too: -5 lies under 3.
  const std::vector<Case> cases = {
      {1, 0, true, true}, {1, 0, false, true}, {0, 1, true, false}, {-5, 3, false, false}, {10, -10, true, true}};
  const engine::Texture* red = Solid("red", {255, 0, 0, 255});
  const engine::Texture* blue = Solid("blue", {0, 0, 255, 255});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "red " << c.redOrder << ", blue " << c.blueOrder
                                    << (c.redCreatedFirst ? ", red created first" : ", blue created first"));
    SpriteRenderer* r = nullptr;
    SpriteRenderer* b = nullptr;
    if (c.redCreatedFirst) r = &Sprite("Red", red, {0, 0, 0});
    // Blue is created between the two conditions, just one of which holds, so red comes before or
    // after it and r is set either way.
    b = &Sprite("Blue", blue, {0, 0, 0});
    if (!c.redCreatedFirst) r = &Sprite("Red", red, {0, 0, 0});
    r->sortingOrder = c.redOrder;
    b->sortingOrder = c.blueOrder;
    engine.RunFrame();
    Color32 p = Pixel(kCenterX, kCenterY);
    EXPECT_EQ(p.r > 200, c.redOnTop);
    EXPECT_EQ(p.b > 200, !c.redOnTop);
    engine::DestroyImmediate(r->gameObject());
    engine::DestroyImmediate(b->gameObject());
  }
}

TEST_F(SpriteRendererTest, AdditiveAddsLightAndAlphaBlendsCover) {
  const engine::Texture* green = Solid("green", {0, 255, 0, 255});
  const engine::Texture* red = Solid("red", {255, 0, 0, 255});
  Sprite("Green", green, {0, 0, 0}).sortingOrder = 0;
  SpriteRenderer& over = Sprite("Red", red, {0, 0, 0});
  over.sortingOrder = 1;

  // Red 255 over green 255 adds up to yellow, with both channels near full. A covering blend would
  // have left no green.
  over.additive = true;
  engine.RunFrame();
  Color32 added = Pixel(kCenterX, kCenterY);
  EXPECT_GT(added.r, 240);
  EXPECT_GT(added.g, 240);

  over.additive = false;
  // Half of red's 255 plus the remaining half of the green below gives about 128 in both channels;
  // the margin of 4 allows for rounding.
  over.color = {1, 1, 1, 0.5f};
  engine.RunFrame();
  Color32 blended = Pixel(kCenterX, kCenterY);
  EXPECT_NEAR(blended.r, 128, 4);
  EXPECT_NEAR(blended.g, 128, 4);

  // An additive draw leaves the shared texture's own blend mode alone, so
  // other users of the same picture still draw it normally.
  over.additive = true;
  engine.RunFrame();
  // Starts as a different mode, so a query that fails cannot pass the check below.
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(red->sdl(), &mode);
  EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
}

TEST_F(SpriteRendererTest, AHaloBackAtItsOwnSizeAfterAFlashLooksAsBeforeIt) {
  // A halo drawn at its picture's own size (64 pixels), tinted and added
  // over a striker, swells for a few frames and comes back: at its own size
  // it is drawn from a copy of the picture from then on, pixel for pixel the same.
  const engine::Texture* halo =
      engine::TextureCache::Shared().Get("halo", [] { return engine::ProceduralArt::Glow(64, {0.4f, 0.8f, 1, 1}, 0); });
  ASSERT_NE(halo, nullptr);
  Sprite("Striker", Solid("striker", {90, 30, 30, 255}), {0, 0, 0}, {0.5f, 0.5f});
  SpriteRenderer& glow = Sprite("Halo", halo, {0, 0, 0}, {64 / kPixelsPerUnit, 64 / kPixelsPerUnit});
  glow.sortingOrder = 1;
  glow.additive = true;
  glow.color = {0.9f, 0.95f, 1, 0.6f};
  auto area = [&] {
    std::vector<Color32> pixels;
    for (int y = kCenterY - 40; y < kCenterY + 40; ++y) {
      for (int x = kCenterX - 40; x < kCenterX + 40; ++x) pixels.push_back(Pixel(x, y));
    }
    return pixels;
  };
  engine.RunFrame();
  const std::vector<Color32> before = area();

  for (float scale : {1.35f, 1.2f, 1.05f}) {
    glow.transform().SetLocalScale({scale, scale, 1});
    engine.RunFrame();
  }
  EXPECT_NE(area(), before) << "the flash was not drawn larger";
  glow.transform().SetLocalScale({1, 1, 1});
  engine.RunFrame();
  EXPECT_EQ(area(), before);
}

}  // namespace
}  // namespace rendertest
