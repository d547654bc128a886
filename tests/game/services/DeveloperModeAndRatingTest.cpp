// Developer mode from the Android side, the two designer switches of test
// builds, and the rating buttons hidden for the first launches - each launch
// a run of its own over the same preference file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/AppIdentity.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineContext.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/prefs/Prefs.h"
#include "game/economy/DiamondManager.h"
#include "game/foundation/PrefsX.h"
#include "game/foundation/Vars.h"
#include "game/services/Godmode.h"
#include "game/services/RateUsManager.h"

namespace Quillon::Glidepuck {
namespace {

using Quillon::Utils::PrefsX;

// The phone's preference file, opened by every run on it.
class LaunchTest : public ::testing::Test {
 protected:
  LaunchTest() {
    char folder[] = "/tmp/glidepuck-launch-XXXXXX";
    EXPECT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
  }
  ~LaunchTest() override { std::filesystem::remove_all(folder_); }
  std::string PrefsPath() const { return folder_ + "/prefs.sqlite"; }
  // The count of launches the phone's file holds, read between launches.
  int32_t StoredLaunches() const;
  bool LaunchesStored() const;

  std::string folder_;
};

// A run on the phone with no engine: the preferences between launches.
struct Phone {
  explicit Phone(const std::string& prefsPath) { EXPECT_TRUE(engine::OpenPrefsFile(prefsPath)); }
  engine::EngineContext run;
};

// One launch of the game: a run of its own, its engine over the phone's file.
struct Launch : Phone {
  explicit Launch(const std::string& prefsPath) : Phone(prefsPath) {}
  engine::Engine engine;
};

int32_t LaunchTest::StoredLaunches() const {
  Phone phone(PrefsPath());
  return PrefsX::GetInt(Vars::COUNT_STARTING_APP);
}

bool LaunchTest::LaunchesStored() const {
  Phone phone(PrefsPath());
  return PrefsX::HasKey(Vars::COUNT_STARTING_APP);
}

// A Godmode placed in the scene with the designer's switches, beside the wallet.
void PlaceGodmode(bool clearAllOnce, bool addedMoney) {
  // The wallet is in place before Godmode wakes, since one switch erases what it holds and the
  // other adds to it.
  engine::SceneObject::Create("DiamondManager").AddComponent<DiamondManager>();
  engine::SceneObject& object = engine::SceneObject::Create("Godmode");
  // The object is off while the switches are set, because activation runs the component's
  // creation, which already acts on them.
  object.SetActive(false);
  auto& godmode = object.AddComponent<Godmode>();
  godmode.clearAllOnce = clearAllOnce;
  godmode.addedMoney = addedMoney;
  object.SetActive(true);
}

TEST_F(LaunchTest, DeveloperModeIsOffOffAndroidAndOnWhenTheAndroidSideSaysSo) {
  {
    Launch launch(PrefsPath());
    EXPECT_FALSE(Godmode::AmIGod());
    EXPECT_TRUE(Godmode::Instance()->isCached());
    EXPECT_EQ(Godmode::Instance()->gameObject().name, "Quillon.Glidepuck.Godmode");
  }
  {
    Launch launch(PrefsPath());
    engine::Device::SetAndroidBridge(std::make_unique<engine::DesktopAndroidBridge>(true));
    EXPECT_TRUE(Godmode::AmIGod());
    // Cached for the run: the Android side is not asked again.
    engine::Device::SetAndroidBridge(nullptr);
    EXPECT_TRUE(Godmode::AmIGod());
  }
}

TEST_F(LaunchTest, ClearAllOnceErasesEverythingOnTheFirstLaunchOnly) {
  {
    Phone phone(PrefsPath());
    PrefsX::SetInt(DiamondManager::DiamondKey, 250);
    PrefsX::SetInt(Vars::SOUND_ON, 0);
    PrefsX::SetInt(Vars::COUNT_WITHOUT_LOSE, 2);
  }
  {
    Launch launch(PrefsPath());
    PlaceGodmode(true, false);
    EXPECT_FALSE(PrefsX::HasKey(DiamondManager::DiamondKey));
    EXPECT_FALSE(PrefsX::HasKey(Vars::SOUND_ON));
    EXPECT_FALSE(PrefsX::HasKey(Vars::COUNT_WITHOUT_LOSE));
    EXPECT_TRUE(PrefsX::GetBool(Godmode::ClearedKey));
    EXPECT_EQ(DiamondManager::Instance()->Diamonds(), 0);
  }
  {
    Phone phone(PrefsPath());
    PrefsX::SetInt(DiamondManager::DiamondKey, 40);
  }
  {
    Launch launch(PrefsPath());
    PlaceGodmode(true, false);
    EXPECT_EQ(PrefsX::GetInt(DiamondManager::DiamondKey), 40);
  }
}

TEST_F(LaunchTest, AddedMoneyGrantsOnEveryLaunch) {
  for (int count = 1; count <= 2; ++count) {
    Launch launch(PrefsPath());
    PlaceGodmode(false, true);
    EXPECT_EQ(DiamondManager::Instance()->Diamonds(), count * Godmode::AddedMoneyAmount);
  }
}

// One launch: the manager with its two buttons; true when they show.
bool LaunchShowsRatingButtons(const std::string& prefsPath, int startingAppForRateUS = 5) {
  Launch launch(prefsPath);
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
    EXPECT_FALSE(LaunchShowsRatingButtons(PrefsPath())) << "launch " << launch;
    EXPECT_EQ(StoredLaunches(), launch);
  }
  for (int launch = 6; launch <= 8; ++launch) {
    EXPECT_TRUE(LaunchShowsRatingButtons(PrefsPath())) << "launch " << launch;
    EXPECT_EQ(StoredLaunches(), 5);
  }
}

TEST_F(LaunchTest, WithNoHiddenLaunchesTheButtonsShowAndNothingIsCounted) {
  EXPECT_TRUE(LaunchShowsRatingButtons(PrefsPath(), 0));
  EXPECT_TRUE(LaunchShowsRatingButtons(PrefsPath(), 0));
  EXPECT_FALSE(LaunchesStored());
}

TEST_F(LaunchTest, StorePagesAreBuiltFromTheBaseAddressAndTheDevicesIdentity) {
  Launch launch(PrefsPath());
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
