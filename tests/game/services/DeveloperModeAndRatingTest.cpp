// Developer mode from the Android side, the two designer switches of test
// builds, and the rating buttons hidden for the first launches - each launch
// a fresh engine over the same preference store.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/AppIdentity.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineContext.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "game/economy/DiamondManager.h"
#include "game/foundation/PrefsX.h"
#include "game/foundation/Vars.h"
#include "game/services/Godmode.h"
#include "game/services/RateUsManager.h"

namespace Quillon::Glidepuck {
namespace {

using Quillon::Utils::PrefsX;

class LaunchTest : public ::testing::Test {
 protected:
  // The phone: its preference store and its Android side outlast every launch's engine.
  engine::EngineContext phone;

  LaunchTest() {
    engine::InstallPrefs(std::make_unique<engine::MemoryPreferenceStore>());
    engine::Device::Reset();
  }
  ~LaunchTest() override {
    engine::Device::Reset();
    engine::InstallPrefs(nullptr);
  }
};

// A Godmode placed in the scene with the designer's switches, beside the wallet.
void PlaceGodmode(bool clearAllOnce, bool addedMoney) {
  engine::SceneObject::Create("DiamondManager").AddComponent<DiamondManager>();
  engine::SceneObject& object = engine::SceneObject::Create("Godmode");
  object.SetActive(false);
  auto& godmode = object.AddComponent<Godmode>();
  godmode.clearAllOnce = clearAllOnce;
  godmode.addedMoney = addedMoney;
  object.SetActive(true);
}

TEST_F(LaunchTest, DeveloperModeIsOffOffAndroidAndOnWhenTheAndroidSideSaysSo) {
  {
    engine::Engine engine;
    EXPECT_FALSE(Godmode::AmIGod());
    EXPECT_TRUE(Godmode::Instance()->isCached());
    EXPECT_EQ(Godmode::Instance()->gameObject().name, "Quillon.Glidepuck.Godmode");
  }
  {
    engine::Device::SetAndroidBridge(std::make_unique<engine::DesktopAndroidBridge>(true));
    engine::Engine engine;
    EXPECT_TRUE(Godmode::AmIGod());
    // Cached for the run: the Android side is not asked again.
    engine::Device::SetAndroidBridge(nullptr);
    EXPECT_TRUE(Godmode::AmIGod());
  }
}

TEST_F(LaunchTest, ClearAllOnceErasesEverythingOnTheFirstLaunchOnly) {
  PrefsX::SetInt(DiamondManager::DiamondKey, 250);
  PrefsX::SetInt(Vars::SOUND_ON, 0);
  PrefsX::SetInt(Vars::COUNT_WITHOUT_LOSE, 2);
  {
    engine::Engine engine;
    PlaceGodmode(true, false);
    EXPECT_FALSE(PrefsX::HasKey(DiamondManager::DiamondKey));
    EXPECT_FALSE(PrefsX::HasKey(Vars::SOUND_ON));
    EXPECT_FALSE(PrefsX::HasKey(Vars::COUNT_WITHOUT_LOSE));
    EXPECT_TRUE(PrefsX::GetBool(Godmode::ClearedKey));
    EXPECT_EQ(DiamondManager::Instance()->Diamonds(), 0);
  }
  PrefsX::SetInt(DiamondManager::DiamondKey, 40);
  {
    engine::Engine engine;
    PlaceGodmode(true, false);
    EXPECT_EQ(PrefsX::GetInt(DiamondManager::DiamondKey), 40);
  }
}

TEST_F(LaunchTest, AddedMoneyGrantsOnEveryLaunch) {
  for (int launch = 1; launch <= 2; ++launch) {
    engine::Engine engine;
    PlaceGodmode(false, true);
    EXPECT_EQ(DiamondManager::Instance()->Diamonds(), launch * Godmode::AddedMoneyAmount);
  }
}

// One launch: the manager with its two buttons; true when they show.
bool LaunchShowsRatingButtons(int startingAppForRateUS = 5) {
  engine::Engine engine;
  engine::SceneObject& rate = engine::SceneObject::Create("Button_RateUs");
  engine::SceneObject& more = engine::SceneObject::Create("Button_MoreApps");
  engine::SceneObject& object = engine::SceneObject::Create("RateUsManager");
  object.SetActive(false);
  auto& manager = object.AddComponent<RateUsManager>();
  manager.visibleButtons = {&rate, &more};
  manager.startingAppForRateUS = startingAppForRateUS;
  object.SetActive(true);
  EXPECT_EQ(rate.activeSelf(), more.activeSelf());
  return rate.activeSelf();
}

TEST_F(LaunchTest, RatingButtonsStayHiddenForFiveLaunchesThenShow) {
  for (int launch = 1; launch <= 5; ++launch) {
    EXPECT_FALSE(LaunchShowsRatingButtons()) << "launch " << launch;
    EXPECT_EQ(PrefsX::GetInt(Vars::COUNT_STARTING_APP), launch);
  }
  for (int launch = 6; launch <= 8; ++launch) {
    EXPECT_TRUE(LaunchShowsRatingButtons()) << "launch " << launch;
    EXPECT_EQ(PrefsX::GetInt(Vars::COUNT_STARTING_APP), 5);
  }
}

TEST_F(LaunchTest, WithNoHiddenLaunchesTheButtonsShowAndNothingIsCounted) {
  EXPECT_TRUE(LaunchShowsRatingButtons(0));
  EXPECT_TRUE(LaunchShowsRatingButtons(0));
  EXPECT_FALSE(PrefsX::HasKey(Vars::COUNT_STARTING_APP));
}

TEST_F(LaunchTest, StorePagesAreBuiltFromTheBaseAddressAndTheDevicesIdentity) {
  engine::Engine engine;
  engine::AppIdentity::Current().applicationId = "com.quillon.glidepuck";
  engine::AppIdentity::Current().organisation = "Quillon Games & Co";
  auto& manager = engine::SceneObject::Create("RateUsManager").AddComponent<RateUsManager>();
  manager.storeBaseAddress = "https://store.example/";
  manager.RateUsAction();
  EXPECT_EQ(engine::Device::lastOpenedUrl(), "https://store.example/store/apps/details?id=com.quillon.glidepuck");
  manager.MoreAppAction();
  EXPECT_EQ(engine::Device::lastOpenedUrl(), "https://store.example/store/dev?id=Quillon%20Games%20%26%20Co");
}

}  // namespace
}  // namespace Quillon::Glidepuck
