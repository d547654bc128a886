// The neon pictures: every one fades to transparent inside its square (so no
// sprite shows a hard edge), is solid where its shape is, and has the shape's
// character (hollow ring, bright rim, hot core).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/ProceduralArt.h"

namespace rendertest {
namespace {

using engine::Color;
using engine::ProceduralArt;
using engine::SurfacePtr;

struct Rgba {
  int r, g, b, a;
  int Brightness() const { return r + g + b; }
};

Rgba At(const SurfacePtr& s, int x, int y) {
  const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

int MaxEdgeAlpha(const SurfacePtr& s) {
  int most = 0;
  for (int x = 0; x < s->w; ++x) most = std::max({most, At(s, x, 0).a, At(s, x, s->h - 1).a});
  for (int y = 0; y < s->h; ++y) most = std::max({most, At(s, 0, y).a, At(s, s->w - 1, y).a});
  return most;
}

const Color kCyan{0.1f, 0.9f, 1.0f, 1.0f};

TEST(ProceduralArtTest, PicturesFadeOutInsideTheirSquareAndAreSolidWhereTheShapeIs) {
  struct Case {
    std::string name;
    std::function<SurfacePtr()> make;
    int width, height;
    int solidX, solidY;  // a point on the shape
  };
  const std::vector<Case> cases = {
      {"glow", [] { return ProceduralArt::Glow(256, kCyan); }, 256, 256, 128, 128},
      {"ring", [] { return ProceduralArt::Ring(256, kCyan, 12, 30, 16); }, 256, 256, 128, 128 - 91},
      {"disc", [] { return ProceduralArt::Disc(256, {}); }, 256, 256, 128, 128},
      {"panel", [] { return ProceduralArt::RoundedRect(400, 160, {}); }, 400, 160, 200, 80},
      {"line", [] { return ProceduralArt::Line(300, 8, kCyan, 20); }, 300, 50, 150, 25},
      {"spark", [] { return ProceduralArt::Spark(128); }, 128, 128, 64, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SurfacePtr s = c.make();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, c.width);
    EXPECT_EQ(s->h, c.height);
    EXPECT_LE(MaxEdgeAlpha(s), 2);
    EXPECT_GE(At(s, c.solidX, c.solidY).a, 240);
  }
}

TEST(ProceduralArtTest, ShapesHaveTheirCharacter) {
  SurfacePtr glow = ProceduralArt::Glow(256, kCyan, 0);
  int previous = 256;
  for (int x = 128; x < 256; x += 8) {
    EXPECT_LE(At(glow, x, 128).a, previous) << "the glow falls off steadily, at x = " << x;
    previous = At(glow, x, 128).a;
  }

  // Ring of radius 256/2 - 30 - 6 - 1 = 91: bright on the ring, hollow inside.
  SurfacePtr ring = ProceduralArt::Ring(256, kCyan, 12, 30, 16);
  EXPECT_GE(At(ring, 128 + 91, 128).a, 240);
  EXPECT_LE(At(ring, 128, 128).a, 10);

  // The rim outshines the face; the hot core of a tube is whiter than its colour.
  ProceduralArt::DiscStyle style;
  style.innerRingRadius = 0;
  style.gloss = 0;
  SurfacePtr disc = ProceduralArt::Disc(256, style);
  int radius = 128 - static_cast<int>(style.glowWidth) - 1;
  Rgba rim = At(disc, 128 + radius - static_cast<int>(style.rimWidth / 2), 128);
  Rgba face = At(disc, 128 + radius / 2, 128);
  EXPECT_GT(rim.Brightness(), 2 * face.Brightness());
  EXPECT_EQ(At(disc, 128, 128).a, 255);

  SurfacePtr line = ProceduralArt::Line(300, 10, {1, 0, 0.5f, 1}, 20);
  Rgba core = At(line, 150, line->h / 2);
  EXPECT_EQ(core.r, 255);
  EXPECT_GT(core.g, 60);  // whitened
  EXPECT_LT(At(line, 150, line->h / 2 + 12).a, core.a);
}

TEST(ProceduralArtTest, APicturePaintedABandAtATimeIsThePicturePaintedWhole) {
  void (*draw)(ProceduralArt::Canvas&) = [](ProceduralArt::Canvas& c) {
    c.FillGradient({0.1f, 0.1f, 0.3f, 1}, {0.0f, 0.0f, 0.1f, 1});
    c.Glow({60, 50}, 70, kCyan, 0.3f);
    c.Ring({60, 90}, 30, 4, {1, 0.3f, 0.8f, 1}, 10, 6);
    c.Line({5, 170}, {115, 20}, 3, kCyan, 8);
    c.Arc({60, 150}, 25, 3, 0, 180, {1, 0.8f, 0.2f, 0.7f}, 6);
  };
  ProceduralArt::Canvas whole(120, 180), banded(120, 180);
  draw(whole);
  for (int first : {0, 47, 48, 100}) {  // uneven bands, one of a single row
    const int end = first == 0 ? 47 : first == 47 ? 48 : first == 48 ? 100 : 180;
    banded.LimitRows(first, end);
    draw(banded);
  }
  banded.LimitRows(0, banded.height());
  // The same bands each on a canvas holding only its rows, written into one picture.
  SurfacePtr apart;
  for (int first : {100, 0, 48, 47}) {
    const int end = first == 0 ? 47 : first == 47 ? 48 : first == 48 ? 100 : 180;
    ProceduralArt::Canvas band(120, 180, first, end);
    draw(band);
    band.WriteRows(apart);
  }
  const SurfacePtr a = whole.ToSurface();
  const struct {
    const char* how;
    SurfacePtr picture;
  } ways[] = {
      {"one canvas limited to each band in turn", banded.ToSurface()},
      {"a canvas of its own for each band", std::move(apart)},
      {"PaintInBands, 7 bands", ProceduralArt::PaintInBands(120, 180, 7, draw)},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    ASSERT_TRUE(way.picture);
    ASSERT_EQ(a->h * a->pitch, way.picture->h * way.picture->pitch);
    EXPECT_EQ(std::memcmp(a->pixels, way.picture->pixels, static_cast<size_t>(a->h * a->pitch)), 0);
  }
}

TEST(ProceduralArtTest, RefusesEmptyOrHugePictures) {
  EXPECT_THROW(ProceduralArt::Glow(0, kCyan), std::invalid_argument);
  EXPECT_THROW(ProceduralArt::Canvas(-3, 10), std::invalid_argument);
  EXPECT_THROW(ProceduralArt::RoundedRect(100000, 10, {}), std::invalid_argument);
}

}  // namespace
}  // namespace rendertest
