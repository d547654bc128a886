// The store purchase service's shared instance and the desktop stand-in's
// initialisation.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/DesktopPurchaseService.h"
#include "engine/platform/PurchaseService.h"

namespace engine {
namespace {

class PurchaseServiceTest : public ::testing::Test {
 protected:
  ~PurchaseServiceTest() override {
    PurchaseService::DropInstance();
    PurchaseService::SetFactory(nullptr);
  }
  static void Use(DesktopPurchaseService::Options options) {
    PurchaseService::SetFactory([options] { return std::make_unique<DesktopPurchaseService>(options); });
  }
  // Frames until the shared instance reports itself initialised, at most `limit`.
  int FramesUntilInitialised(Engine& engine, int limit) {
    for (int frames = 0; frames <= limit; ++frames) {
      if (PurchaseService::Instance().IsInitialized()) return frames;
      engine.RunFrame();
    }
    return -1;
  }
};

TEST_F(PurchaseServiceTest, TheFirstRequestMakesTheSharedInstanceAndTheEngineShutdownDropsIt) {
  {
    Engine engine;
    EXPECT_FALSE(PurchaseService::Exists());
    PurchaseService* first = &PurchaseService::Instance();
    EXPECT_TRUE(PurchaseService::Exists());
    engine.RunFrames(3);
    EXPECT_EQ(&PurchaseService::Instance(), first);
  }
  EXPECT_FALSE(PurchaseService::Exists());
}

TEST_F(PurchaseServiceTest, TheDesktopStandInInitialisesAfterItsDelayOrNever) {
  struct Case {
    const char* name;
    DesktopPurchaseService::Options options;
    int frames;  // until initialised at 60 frames per second; -1 never
  };
  const Case cases[] = {
      {"half a second", {true, 0.5f}, 30},
      {"at once", {true, 0.0f}, 0},
      {"never", {false, 0.5f}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Use(c.options);
    engine.RunFrames(10);  // the delay counts from the first request, not from start-up
    EXPECT_EQ(FramesUntilInitialised(engine, 600), c.frames);
  }
}

}  // namespace
}  // namespace engine
