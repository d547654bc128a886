// A sample table scene built only from the procedural art: strikers, puck,
// markings, a panel and a spark burst. It checks that the layers come out
// where they should; with GLIDEPUCK_RENDER_SHOWCASE=/some/file.png it also
// writes the frame there, for looking at the art.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralArt.h"
#include "tests/engine/render/RenderFixture.h"

namespace rendertest {
namespace {

using engine::Color;
using engine::ProceduralArt;
using engine::SurfacePtr;
using engine::TextureCache;

const Color kCyan{0.15f, 0.85f, 1.0f, 1.0f};
const Color kPink{1.0f, 0.2f, 0.65f, 1.0f};
const Color kViolet{0.55f, 0.35f, 1.0f, 1.0f};
const Color kGold{1.0f, 0.85f, 0.3f, 1.0f};

// The table at 96 pixels per world unit: 5.625 x 10 units.
SurfacePtr Table() {
  constexpr float ppu = kPixelsPerUnit;
  ProceduralArt::Canvas c(kWidth, kHeight);
  c.FillGradient({0.035f, 0.03f, 0.09f, 1}, {0.02f, 0.035f, 0.08f, 1});
  const Color line{kViolet.r, kViolet.g, kViolet.b, 0.75f};
  float mid = kHeight / 2.0f, cx = kWidth / 2.0f;
  c.Glow({cx, mid}, 3.2f * ppu, {0.25f, 0.12f, 0.5f, 0.35f});
  c.Line({14, mid}, {kWidth - 14.0f, mid}, 3, line, 14);
  c.Ring({cx, mid}, 1.1f * ppu, 3, line, 14, 10);
  c.Glow({cx, mid}, 0.25f * ppu, line, 0.3f);
  // Goal creases in the colour of the side that defends them.
  c.Arc({cx, kHeight - 4.0f}, 1.33f * ppu, 4, 0, 180, kCyan, 16);
  c.Arc({cx, 4.0f}, 1.33f * ppu, 4, 180, 360, kPink, 16);
  // The border, open in front of each goal (|x| <= 1.33).
  float gx = 1.33f * ppu, e = 6;
  c.Line({e, e}, {e, kHeight - e}, 5, kViolet, 18);
  c.Line({kWidth - e, e}, {kWidth - e, kHeight - e}, 5, kViolet, 18);
  c.Line({e, kHeight - e}, {cx - gx, kHeight - e}, 5, kCyan, 18);
  c.Line({cx + gx, kHeight - e}, {kWidth - e, kHeight - e}, 5, kCyan, 18);
  c.Line({e, e}, {cx - gx, e}, 5, kPink, 18);
  c.Line({cx + gx, e}, {kWidth - e, e}, 5, kPink, 18);
  return c.ToSurface();
}

ProceduralArt::DiscStyle Striker(Color rim) {
  ProceduralArt::DiscStyle s;
  s.rim = rim;
  s.bodyInner = {rim.r * 0.22f + 0.04f, rim.g * 0.22f + 0.04f, rim.b * 0.22f + 0.06f, 1};
  s.bodyOuter = {rim.r * 0.06f + 0.01f, rim.g * 0.06f + 0.01f, rim.b * 0.06f + 0.02f, 1};
  s.rimWidth = 14;
  s.glowWidth = 34;
  s.innerRingRadius = 0.62f;
  s.innerRingWidth = 5;
  s.knobRadius = 0.3f;
  s.knob = {0.85f + rim.r * 0.15f, 0.85f + rim.g * 0.15f, 0.85f + rim.b * 0.15f, 1};
  return s;
}

class ShowcaseTest : public RenderFixture {};

TEST_F(ShowcaseTest, NeonTableComposition) {
  TextureCache& cache = TextureCache::Shared();
  camera->backgroundColor = {0.02f, 0.02f, 0.05f, 1};
  Sprite("Table", cache.Get("table", Table), {0, 0, 0}, {kWidth / kPixelsPerUnit, kHeight / kPixelsPerUnit})
      .sortingOrder = -10;

  const engine::Texture* bloom = cache.Get("bloom", [] { return ProceduralArt::Glow(256, {1, 1, 1, 1}, 0); });
  auto piece = [&](const char* name, const engine::Texture* art, engine::Vec3 at, float size, Color glow) {
    auto& halo = Sprite(name, bloom, at, {size * 2.2f, size * 2.2f});
    halo.additive = true;
    halo.color = {glow.r, glow.g, glow.b, 0.35f};
    halo.sortingOrder = 0;
    Sprite(name, art, at, {size, size}).sortingOrder = 1;
  };
  piece("Bottom", cache.Get("striker-cyan", [] { return ProceduralArt::Disc(256, Striker(kCyan)); }),
        {0.9f, -3.0f, 0}, 1.3f, kCyan);
  piece("Top", cache.Get("striker-pink", [] { return ProceduralArt::Disc(256, Striker(kPink)); }),
        {-0.7f, 2.9f, 0}, 1.3f, kPink);
  ProceduralArt::DiscStyle puck;
  puck.rim = kGold;
  puck.bodyInner = {0.22f, 0.18f, 0.08f, 1};
  puck.bodyOuter = {0.07f, 0.05f, 0.02f, 1};
  puck.rimWidth = 16;
  puck.innerRingRadius = 0.5f;
  puck.innerRingWidth = 6;
  piece("Puck", cache.Get("puck", [puck] { return ProceduralArt::Disc(256, puck); }), {1.5f, -1.0f, 0}, 0.85f,
        kGold);

  auto& sparks = engine::SceneObject::Create("Sparks").AddComponent<engine::ParticleSystem>();
  sparks.transform().SetPosition({2.55f, -0.6f, 0});
  sparks.manualUpdate = true;
  sparks.sortingOrder = 5;
  sparks.direction = 180;
  sparks.coneAngle = 160;
  sparks.startSpeed = {1.5f, 5.0f};
  sparks.startSize = {0.12f, 0.3f};
  sparks.startLifetime = {0.35f, 0.7f};
  sparks.drag = 3;
  sparks.velocityStretch = 0.06f;
  sparks.startColor = {1, 0.9f, 0.55f, 1};
  sparks.endColor = {1, 0.35f, 0.05f, 0};
  sparks.Emit(28);
  sparks.Simulate(0.12f);

  Sprite("Panel", cache.Get("panel", [] {
    ProceduralArt::PanelStyle s;
    s.border = kCyan;
    return ProceduralArt::RoundedRect(420, 150, s);
  }), {-1.5f, -1.6f, 0}, {1.6f, 0.58f}).sortingOrder = 2;

  engine.RunFrame();
  if (const char* path = std::getenv("GLIDEPUCK_RENDER_SHOWCASE")) {
    EXPECT_TRUE(renderer.SaveScreenshot(path));
    // A close-up of a striker, the puck and the sparks.
    camera->orthographicSize = 2.3f;
    camera->transform().SetPosition({1.5f, -2.0f, 0});
    EXPECT_TRUE(renderer.SaveScreenshot(std::string(path) + ".detail.png"));
    camera->orthographicSize = 5;
    camera->transform().SetPosition({0, 0, 0});
    engine.RunFrame();
  }

  // The puck's face is drawn over its bloom; the rim of the bottom striker glows cyan.
  auto puckCentre = Pixel(kCenterX + static_cast<int>(1.5f * kPixelsPerUnit),
                          kCenterY + static_cast<int>(1.0f * kPixelsPerUnit));
  EXPECT_GT(puckCentre.r, puckCentre.b);
  auto rim = Pixel(kCenterX + static_cast<int>(0.9f * kPixelsPerUnit),
                   kCenterY + static_cast<int>(3.0f * kPixelsPerUnit) - 46);
  EXPECT_GT(rim.b, 180);
  EXPECT_GT(rim.g, 150);
}

}  // namespace
}  // namespace rendertest
