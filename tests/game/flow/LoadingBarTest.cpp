// The boot screen's progress bar in the real boot scene: it grows while the
// boot waits and is never full before the game scene takes over.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/UiRect.h"
#include "engine/host/Host.h"
#include "engine/platform/DesktopPurchaseService.h"
#include "engine/platform/PurchaseService.h"
#include "game/flow/GameplayManager.h"
#include "game/scenes/GameScenes.h"

namespace Quillon::Glidepuck::testing {
namespace {

TEST(LoadingBar, GrowsFrameByFrameWhileTheBootWaitsAndFillsOnlyAsTheGameLoads) {
  engine::HostOptions options;
  options.memoryPrefs = true;
  options.render = false;
  engine::Host host(options);
  // A store that takes half a second to answer (the desktop's own is ready at once).
  engine::PurchaseService::SetFactory([] {
    return std::make_unique<engine::DesktopPurchaseService>(engine::DesktopPurchaseService::Options{true, 0.5f});
  });
  RegisterGameScenes(host.engine());
  host.engine().LoadSceneNow(kBootSceneIndex);

  auto width = [&](const char* name) {
    engine::SceneObject* object = host.engine().FindObjectByPath(name);
    return object ? object->GetComponent<engine::UiRect>()->canvasRect().width : -1.0f;
  };
  const float track = width("LoadingTrack");
  ASSERT_GT(track, 0);
  std::vector<float> shown;  // the fill's width on each boot frame
  for (int frame = 0; frame < 600 && !host.engine().FindFirst<GameplayManager>(); ++frame) {
    host.RunFrame();
    if (host.engine().FindFirst<GameplayManager>()) break;
    shown.push_back(width("LoadingFill"));
  }
  ASSERT_TRUE(host.engine().FindFirst<GameplayManager>()) << "the boot never ended";
  ASSERT_GE(shown.size(), 10u) << "the boot waits on the store for several frames";
  EXPECT_LT(shown.front(), 0.4f * track) << "starts near empty";
  int grew = 0;
  for (size_t i = 1; i < shown.size(); ++i) {
    EXPECT_GE(shown[i], shown[i - 1]) << "frame " << i << ": the bar went back";
    if (shown[i] > shown[i - 1] + 0.5f) ++grew;
  }
  EXPECT_GE(grew, static_cast<int>(shown.size()) / 2) << "the bar stood still on most frames";
  EXPECT_LT(shown.back(), track) << "full before the game was there";
  EXPECT_GT(shown.back(), 0.6f * track) << "far from full as the game loads";
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
