// The game's faces: found by role, an installation's own copy first, a missing
// face drawn in the fallback face with an error that says what to install;
// text set in a face keeps it for the words and borrows only the symbols.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/AssetPaths.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/ui/FontRegistry.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/TextRaster.h"

namespace {

namespace fs = std::filesystem;
using engine::FontFace;
using engine::FontRegistry;

class FontRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0);
    root = fs::temp_directory_path() / ("fonts-" + std::to_string(::getpid()));
    fs::create_directories(root / "assets");
    fs::create_directories(root / "system");
    engine::AssetPaths::Use((root / "assets").string());
  }
  void TearDown() override {
    engine::AssetPaths::Reset();
    fs::remove_all(root);
    engine::Fonts::CloseAll();  // before the font library stops
    TTF_Quit();
  }
  // Copies the system's file of `face` to `dir`/`sub`/<file>.
  void Place(FontFace face, const fs::path& dir, const std::string& sub) {
    const engine::FontFile& file = FontRegistry::File(face);
    fs::create_directories(dir / sub);
    fs::copy_file(fs::path("/usr/share/fonts") / file.folder / file.file, dir / sub / file.file);
  }
  fs::path root;
  engine::EngineContext context;
};

TEST_F(FontRegistryTest, AnInstalledCopyComesFirstAndAMissingFaceFallsBackNamingItsPackage) {
  const std::string system = (root / "system").string();
  Place(FontFace::Display, root / "assets", "fonts");
  Place(FontFace::Display, root / "system", FontRegistry::File(FontFace::Display).folder);
  Place(FontFace::Symbols, root / "system", FontRegistry::File(FontFace::Symbols).folder);
  engine::LogCapture log;
  // The installation's copy wins over the system's.
  EXPECT_EQ(FontRegistry::Path(FontFace::Display, system), (root / "assets/fonts/BebasNeue-Bold.otf").string());
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
  // The body face is nowhere: its text is set in the symbols face, and the error says where it looked and what to install.
  const std::string fallback = (root / "system/truetype/dejavu/DejaVuSans-Bold.ttf").string();
  EXPECT_EQ(FontRegistry::Path(FontFace::Body, system), fallback);
  EXPECT_EQ(FontRegistry::Path(FontFace::Body, system), fallback);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Comfortaa-Bold.ttf"), 1) << "once per run";
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "fonts-comfortaa"), 1);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, system + "/truetype/comfortaa/Comfortaa-Bold.ttf"), 1);
  // Not even the fallback: nothing to open, and said so.
  fs::remove(fallback);
  FontRegistry::Reset();
  EXPECT_EQ(FontRegistry::Path(FontFace::BodyLight, system), "");
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "no text can be drawn"), 1);
}

TEST_F(FontRegistryTest, TextKeepsItsFaceForTheWordsAndTakesOnlyTheSymbolsFromTheSymbolsFace) {
  engine::AssetPaths::Reset();
  const int size = 48;
  auto width = [&](FontFace face, const char* text) {
    int w = 0, h = 0;
    EXPECT_TRUE(engine::TextRaster::Measure(face, size, text, w, h)) << text;
    return w;
  };
  // The body face has no play arrow: the arrow is the symbols face's, the words stay rounded.
  TTF_Font* body = engine::Fonts::Get(FontFace::Body, size);
  ASSERT_NE(body, nullptr);
  ASSERT_FALSE(TTF_GlyphIsProvided32(body, 0x25B6));
  EXPECT_EQ(width(FontFace::Body, "\u25B6 video"), width(FontFace::Symbols, "\u25B6") + width(FontFace::Body, " video"));
  EXPECT_NE(width(FontFace::Body, " video"), width(FontFace::Symbols, " video"));
  // Two lines stand one under the other, as wide as the wider.
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  ASSERT_TRUE(engine::TextRaster::Measure(FontFace::Body, size, "1000", w1, h1));
  ASSERT_TRUE(engine::TextRaster::Measure(FontFace::Body, size, "1000\r\n+100", w2, h2));
  EXPECT_EQ(w2, w1);
  EXPECT_EQ(h2, h1 + TTF_FontLineSkip(body));
  SDL_Surface* drawn = engine::TextRaster::Render(FontFace::Body, size, "1000\n+100");
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->w, w2);
  EXPECT_EQ(drawn->h, h2);
  SDL_FreeSurface(drawn);
}

}  // namespace
