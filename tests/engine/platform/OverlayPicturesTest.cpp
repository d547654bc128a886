// What the platform stand-ins' overlays leave in the run's texture cache once
// they close: nothing (their pictures are painted again at the next show,
// which looks as the first did), while one still showing keeps its own.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Ads.h"
#include "engine/platform/AdsPump.h"
#include "engine/platform/DesktopAds.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

class OverlayPicturesTest : public rendertest::RenderFixture {
 protected:
  OverlayPicturesTest() {
    engine::Input::Reset();
    engine.AddSystem(&events);
    engine.AddSystem(&pump);
    auto sdk = std::make_unique<engine::DesktopAds>(engine::DesktopAds::Options{});
    ads = sdk.get();
    engine::InstallAds(std::move(sdk));
    ads->Initialize("1234567", false);
    engine.RunFrames(70);
  }
  ~OverlayPicturesTest() override {
    engine::InstallAds(nullptr);
    engine::Input::Reset();
  }
  // The advert's top half: its tag, close button, card and the art on it
  // (glow, ripples and dial), each a picture of the cache.
  std::vector<engine::Color32> Pictures() {
    std::vector<engine::Color32> pixels;
    for (int y = 0; y < 540; y += 3) {
      for (int x = 0; x < rendertest::kWidth; x += 3) pixels.push_back(Pixel(x, y));
    }
    return pixels;
  }

  engine::EventSystem events;
  engine::AdsPump pump;
  engine::DesktopAds* ads = nullptr;
};

TEST_F(OverlayPicturesTest, AnAdvertsPicturesGoWithItAndTheNextLooksTheSame) {
  const size_t before = engine::TextureCache::Shared().size();
  std::vector<engine::Color32> firstLook;
  for (int show = 0; show < 2; ++show) {
    SCOPED_TRACE(show == 0 ? "first advert" : "second advert");
    ads->Show("rewardedVideo");
    engine.RunFrames(120);  // two seconds in: faded in and at rest
    ASSERT_NE(engine.FindObjectByPath("AdOverlay"), nullptr);
    EXPECT_GT(engine::TextureCache::Shared().size(), before + 4) << "the advert's pictures, while it shows";
    if (show == 0) firstLook = Pictures();
    else EXPECT_TRUE(Pictures() == firstLook) << "the second advert's pictures look as the first's";
    engine.RunFrames(7 * 60);  // to the end of its eight seconds
    ASSERT_EQ(engine.FindObjectByPath("AdOverlay"), nullptr);
    EXPECT_EQ(engine::TextureCache::Shared().size(), before) << "nothing of it is kept";
  }
}

TEST_F(OverlayPicturesTest, TheHazeReachesBothEdgesOfTheViewAndHoldsNothingPastThem) {
  ads->Show("rewardedVideo");
  engine.RunFrames(120);
  const engine::Texture* haze = engine::TextureCache::Shared().Find(renderer.sdl(), "ads:haze-in-view:rewarded");
  ASSERT_NE(haze, nullptr);
  // Drawn 750 pixels tall across the view: its copy at that size is no wider than the view and a column.
  EXPECT_GT(haze->DrawnAtPixels(), 0);
  EXPECT_LE(haze->DrawnAtPixels(), (rendertest::kWidth + 8) * 750);
  // Its glow lights the view's edges beside the card, not the corners above it.
  const engine::Color32 corner = Pixel(0, 0);
  for (int x : {0, rendertest::kWidth - 1}) {
    const engine::Color32 edge = Pixel(x, 450);
    EXPECT_GT(edge.r, corner.r) << x;
  }
}

}  // namespace
