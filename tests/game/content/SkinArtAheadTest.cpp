// The skins painted ahead on worker threads (as the loading screen does), or
// slice by slice between frames in a run without threads, are kept exactly
// as the ones painted when first asked for, and every one of them ends up
// made and kept.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/JobPool.h"
#include "engine/host/Host.h"
#include "engine/render/PictureStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "game/content/GameArt.h"
#include "game/content/SkinArt.h"

namespace Quillon::Glidepuck {
namespace {

namespace fs = std::filesystem;

class SkinArtAheadTest : public ::testing::Test {
 protected:
  SkinArtAheadTest() {
    char pattern[] = "/tmp/glidepuck-skins-ahead-XXXXXX";
    // mkdtemp fills in the X's in place, so the pattern must be a writable array and not a string
    // literal.
    root = mkdtemp(pattern);
  }
  ~SkinArtAheadTest() override { fs::remove_all(root); }

  // A run drawing headless and keeping its pictures in `folder`.
  std::unique_ptr<engine::Host> Run(const std::string& folder, int jobThreads = -1) {
    engine::HostOptions options;
    options.jobThreads = jobThreads;
    options.memoryPrefs = true;
    options.pictureFolder = folder;
    return std::make_unique<engine::Host>(options);
  }
  std::string Bytes(const std::string& folder, const std::string& name) {
    std::ifstream in(engine::PictureStore(folder).PathOf(GameArt::PainterVersion(), name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::string root;
};

TEST_F(SkinArtAheadTest, PaintedAheadTheSkinsAreKeptExactlyAsPaintedWhenAskedFor) {
  const std::string asked = root + "/asked";
  for (int threads : {-1, 0}) {
    SCOPED_TRACE(threads ? "on worker threads" : "in slices between frames");
    const std::string ahead = root + (threads ? "/ahead" : "/sliced");
    auto run = Run(ahead, threads);
    ASSERT_NE(engine::Renderer::Current(), nullptr);
    SkinArt::PaintAhead();
    EXPECT_NE(engine::TextureCache::Shared().PreparedState("skin:table:" + SkinArt::TableLooks().front()),
              engine::TextureCache::Prepared::None)
        << "the default table is being made ahead";
    // A frame at a time: a slice of the work without threads, a pause for the workers with them.
    // The bound is only there so a hang fails; a loaded machine under the sanitizers may need long.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(240);
    while (SkinArt::MakeNext() && std::chrono::steady_clock::now() < giveUp) {
      engine::JobPool::ForRun().RunSlice(0.006);
      if (threads) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    SDL_Renderer* renderer = engine::Renderer::Current()->sdl();
    engine::TextureCache& cache = engine::TextureCache::Shared();
    EXPECT_NE(cache.Find(renderer, "skin:table:" + SkinArt::TableLooks().front()), nullptr);
    for (const std::string kind : {"stick", "puck", "table"}) {
      const auto& looks = kind == "stick"  ? SkinArt::StickLooks()
                          : kind == "puck" ? SkinArt::PuckLooks()
                                           : SkinArt::TableLooks();
      for (const std::string& look : looks) {
        EXPECT_NE(cache.Find(renderer, "skin:" + kind + "-preview:" + look), nullptr) << kind << " " << look;
      }
    }
  }
  const std::string standard = SkinArt::TableLooks().front(), other = SkinArt::TableLooks().back();
  const std::string stick = SkinArt::StickLooks().back();
  {
    auto run = Run(asked);
    SkinArt::Table(standard);
    SkinArt::TablePreview(standard);
    SkinArt::TablePreview(other);
    SkinArt::StickPreview(stick);
  }
  for (const std::string& ahead : {root + "/ahead", root + "/sliced"}) {
    for (const std::string& name : {"skin:table:" + standard, "skin:table-preview:" + standard,
                                    "skin:table-preview:" + other, "skin:stick-preview:" + stick}) {
      const std::string kept = Bytes(ahead, name);
      EXPECT_GT(kept.size(), 1000u) << name << " was kept in " << ahead;
      EXPECT_TRUE(kept == Bytes(asked, name)) << name << " in " << ahead << " differs from the one painted when asked for";
    }
  }
}

}  // namespace
}  // namespace Quillon::Glidepuck
