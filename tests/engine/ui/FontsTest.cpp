// The run's fonts: any number of sizes from a few open fonts, each measuring
// exactly as a font freshly opened at its size would.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/FontRegistry.h"
#include "engine/ui/Fonts.h"

namespace {


struct Metrics {
  int width = 0, height = 0, lineHeight = 0;
  bool operator==(const Metrics&) const = default;
};
Metrics Measure(TTF_Font* font, const char* text) {
  Metrics m;
  if (font) TTF_SizeUTF8(font, text, &m.width, &m.height);
  if (font) m.lineHeight = TTF_FontHeight(font);
  return m;
}

TEST(FontsTest, ManySizesComeFromAFewOpenFontsThatMeasureAsFreshOnes) {
  engine::Engine engine;
  ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
  const std::string face = engine::FontRegistry::Path(engine::FontFace::Display);
  ASSERT_FALSE(face.empty());
  const char* kFace = face.c_str();
  // Best fit walks sizes up and down; labels rasterise at sizes of their own.
  const int sizes[] = {12, 40, 75, 105, 9, 60, 61, 59, 150, 33, 75, 12, 200, 48, 105, 47};
  for (int round = 0; round < 3; ++round) {
    for (int size : sizes) {
      const Metrics got = Measure(engine::Fonts::FromFile(kFace, size), "GOAL! 0:08");
      TTF_Font* fresh = TTF_OpenFont(kFace, size);
      ASSERT_NE(fresh, nullptr);
      EXPECT_EQ(got, Measure(fresh, "GOAL! 0:08")) << size << " px";
      TTF_CloseFont(fresh);
    }
  }
  EXPECT_LE(engine::Fonts::OpenCount(), engine::Fonts::kOpenPerFace);
  EXPECT_LE(engine::Fonts::OpenedCount(), engine::Fonts::kOpenPerFace);
  // A face asked for by its role goes through the same few (its file's).
  for (int size = 10; size < 120; ++size) ASSERT_NE(engine::Fonts::Get(engine::FontFace::Body, size), nullptr);
  EXPECT_LE(engine::Fonts::OpenCount(), 2 * engine::Fonts::kOpenPerFace);
}

TEST(FontsTest, AFontFileThatWillNotOpenIsNamedOnceAndGivesNoFont) {
  engine::Engine engine;
  ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
  engine::LogCapture log;
  for (int size = 10; size < 20; ++size) EXPECT_EQ(engine::Fonts::FromFile("/nonexistent/Missing.ttf", size), nullptr);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "/nonexistent/Missing.ttf"), 1);
}

}  // namespace
