// Every text style of the game - each face at every size from the smallest
// a label of the game may be set at in the default 540 x 960 window (a best
// fit shrinking it included) to the largest - keeps all of its glyphs' ink
// inside the picture a label draws: descenders (p, y, g), accents and the
// symbols face's glyphs are not cut off at its edges.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Fonts.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextRaster.h"
#include "tests/game/support/GameSceneFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

// Letters that reach furthest above and below the line, in each face's script.
constexpr const char* kProbe = "Desktop money charged and get: gjpqy QJ \u00C5\u00C9\u00D6 0123456789 $+!?";
constexpr const char* kSymbols = "\u25B6\u2605\u2713\u266A\u2715";

// The sum of the alpha of every pixel of `surface` (ARGB8888 or RGBA32).
long InkOf(SDL_Surface* surface) {
  if (!surface) return 0;
  const int alphaByte = surface->format->format == SDL_PIXELFORMAT_RGBA32 ? 3 : (surface->format->Ashift / 8);
  long ink = 0;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) ink += row[x * 4 + alphaByte];
  }
  return ink;
}

// The ink SDL_ttf sets for `text` in `face` at `size` in a picture as big as
// it needs, laid (blended, as the raster lays it) on a roomy clear one.
long FullInk(engine::FontFace face, int size, const char* text) {
  SDL_Surface* alone = TTF_RenderUTF8_Blended(engine::Fonts::Get(face, size), text, SDL_Color{255, 255, 255, 255});
  if (!alone) return 0;
  SDL_Surface* roomy = SDL_CreateRGBSurfaceWithFormat(0, alone->w + 2 * size, alone->h + 2 * size, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(roomy, nullptr, SDL_MapRGBA(roomy->format, 255, 255, 255, 0));
  SDL_SetSurfaceBlendMode(alone, SDL_BLENDMODE_BLEND);
  SDL_Rect at{size, size, alone->w, alone->h};
  SDL_BlitSurface(alone, nullptr, roomy, &at);
  const long ink = InkOf(roomy);
  SDL_FreeSurface(roomy);
  SDL_FreeSurface(alone);
  return ink;
}

class GlyphClippingTest : public GameSceneFixture {};

TEST_F(GlyphClippingTest, EveryTextStyleKeepsItsGlyphsInkInsideItsPicture) {
  LoadGame(true);
  Frames(2);
  // Every label of the scene, shown or not, at every size it may be set at.
  constexpr float kScale = 540.0f / engine::UiRect::kReferenceWidth;
  long smallest = 1000, largest = 0;
  const engine::Scene& scene = engine().activeScene();
  for (size_t i = 0; i < scene.rootCount(); ++i) {
    for (engine::TextLabel* label : scene.root(i)->GetComponentsInChildren<engine::TextLabel>(true)) {
      const float least = label->resizeTextForBestFit ? static_cast<float>(label->resizeTextMinSize) : label->fontSize;
      smallest = std::min(smallest, std::lround(least * kScale));
      largest = std::max(largest, std::lround(label->fontSize * kScale));
    }
  }
  ASSERT_LT(smallest, largest);
  for (engine::FontFace face :
       {engine::FontFace::Display, engine::FontFace::Body, engine::FontFace::BodyLight, engine::FontFace::Symbols}) {
    for (int size = static_cast<int>(smallest); size <= largest; ++size) {
      SCOPED_TRACE("face " + std::to_string(static_cast<int>(face)) + " at " + std::to_string(size) + " px");
      // Through the same raster a label uses, against the glyphs set alone.
      for (const auto& [f, text] : {std::pair{face, kProbe}, std::pair{engine::FontFace::Symbols, kSymbols}}) {
        SDL_Surface* drawn = engine::TextRaster::Render(f, size, text);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(InkOf(drawn), FullInk(f, size, text)) << text;
        SDL_FreeSurface(drawn);
      }
    }
  }
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
