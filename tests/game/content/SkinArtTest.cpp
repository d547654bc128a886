// The skins on sale: enough of each kind, each picture clean at its edges and
// clearly different from every other look of its kind. With
// GLIDEPUCK_SKIN_SHEET=/some/file.png a contact sheet of every look is written
// there, for looking at the art.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/content/SkinArt.h"

namespace Quillon::Glidepuck {
namespace {

// Each kind of skin goes through one parameterised test, which paints its looks, samples their
// edges and middle with Pixel, and compares them pairwise with Difference. The painted pictures
// stay in a list in the same order as the look names, so one index serves both. That list also
// feeds the optional contact sheet at the end.
struct Rgba {
  float r, g, b, a;
};

Rgba Pixel(SDL_Surface& s, int x, int y) {
  // Rows are pitch bytes apart, which may be more than the width times 4. The arithmetic needs
  // 4-byte pixels and a position inside the surface.
  const Uint8* p = static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 4;
  Uint8 r, g, b, a;
  SDL_GetRGBA(*reinterpret_cast<const Uint32*>(p), s.format, &r, &g, &b, &a);
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// Mean colour difference (premultiplied, 0..1 per channel) over a grid of samples.
float Difference(SDL_Surface& a, SDL_Surface& b) {
  double sum = 0;
  int n = 0;
  // Every fourth pixel in both directions is enough for a mean. The bounds come from the first
  // picture, so the second must be at least as large.
  for (int y = 0; y < a.h; y += 4) {
    for (int x = 0; x < a.w; x += 4) {
      Rgba p = Pixel(a, x, y), q = Pixel(b, x, y);
      // Multiplying by alpha makes the colour hidden under a transparent pixel count for nothing:
      // clear red against clear blue adds 0.
      sum += std::fabs(p.r * p.a - q.r * q.a) + std::fabs(p.g * p.a - q.g * q.a) + std::fabs(p.b * p.a - q.b * q.a);
      ++n;
    }
  }
  return static_cast<float>(sum / (3.0 * n));
}

// Function pointers let one test body serve each kind. minDifference is on Difference's scale:
// 0.15 in one channel over a tenth of an opaque picture gives 0.15 * 0.1 / 3 = 0.005, too little
// for a limit of 0.01.
struct Kind {
  const char* name;
  const std::vector<std::string>& (*looks)();
  engine::SurfacePtr (*paint)(const std::string&);
  size_t atLeast;
  bool transparentEdges;
  float minDifference;
};

class SkinKindTest : public ::testing::TestWithParam<Kind> {};

TEST_P(SkinKindTest, EnoughLooksEachCleanAndDistinct) {
  const Kind& kind = GetParam();
  const std::vector<std::string>& looks = kind.looks();
  // An assertion that stops the test, because the sheet below takes its cell size from the first
  // picture.
  ASSERT_GE(looks.size(), kind.atLeast);
  std::vector<engine::SurfacePtr> pictures;
  for (const std::string& look : looks) {
    engine::SurfacePtr picture = kind.paint(look);
    ASSERT_NE(picture, nullptr) << look;
    if (kind.transparentEdges) {
      // A sprite never shows the edge of its square.
      for (int i = 0; i < picture->w; i += 8) {
        // The same counter walks the top row and the left column, so a sprite must be at least as
        // tall as it is wide.
        EXPECT_LT(Pixel(*picture, i, 0).a, 0.02f) << look;
        EXPECT_LT(Pixel(*picture, 0, i).a, 0.02f) << look;
      }
      EXPECT_GT(Pixel(*picture, picture->w / 2, picture->h / 2).a, 0.98f) << look << " has a solid face";
    } else {
      EXPECT_GT(Pixel(*picture, 3, 3).a, 0.98f) << look << " covers the whole table";
    }
    pictures.push_back(std::move(picture));
  }
  for (size_t i = 0; i < pictures.size(); ++i) {
    // Starting at i + 1 compares each pair once and never a picture with itself: 5 looks make 10
    // pairs.
    for (size_t j = i + 1; j < pictures.size(); ++j) {
      EXPECT_GT(Difference(*pictures[i], *pictures[j]), kind.minDifference)
          << looks[i] << " and " << looks[j] << " look too much alike";
    }
  }
  // An unknown look gives null rather than some default picture.
  EXPECT_EQ(kind.paint("no-such-look"), nullptr);

  if (const char* sheet = std::getenv("GLIDEPUCK_SKIN_SHEET")) {
    const int cellW = pictures[0]->w, cellH = pictures[0]->h;
    // Four cells to a row, with the row count rounded up: 9 pictures give (9 + 3) / 4 = 3 rows.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, cellW * 4, cellH * static_cast<int>((pictures.size() + 3) / 4),
                                                      32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 8, 10, 22, 255));
    for (size_t i = 0; i < pictures.size(); ++i) {
      // Picture 5 lands in column 1 of row 1, both counted from 0.
      SDL_Rect at{static_cast<int>(i % 4) * cellW, static_cast<int>(i / 4) * cellH, cellW, cellH};
      SDL_BlitSurface(pictures[i].get(), nullptr, out, &at);
    }
    // The kind's name is appended so the suites do not overwrite each other: "sheet.png" becomes
    // "sheet.png.sticks.png".
    IMG_SavePNG(out, (std::string(sheet) + "." + kind.name + ".png").c_str());
    SDL_FreeSurface(out);
  }
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinKindTest,
                         ::testing::Values(Kind{"sticks", &SkinArt::StickLooks, &SkinArt::PaintStick, 8, true, 0.01f},
                                           Kind{"pucks", &SkinArt::PuckLooks, &SkinArt::PaintPuck, 8, true, 0.01f},
                                           Kind{"tables", &SkinArt::TableLooks, &SkinArt::PaintTable, 5, false, 0.02f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Quillon::Glidepuck
