// Adverts through the real screens with the desktop ad network: the double
// reward, the interstitial after a lost match, the exit, adverts over a
// running match, developer mode, and the rating buttons on the main menu.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdTest.h"
#include "game/economy/DiamondManager.h"
#include "game/foundation/PrefsX.h"
#include "game/foundation/Vars.h"
#include "game/screens/FinishAIWindow.h"
#include "tests/game/support/ScreenFlowFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

using engine::DesktopAds;
using Quillon::Ads::AdManager;

// Plays adverts through the game's own screens by tapping buttons by path and stepping frames at
// 60 a second, then reads back the reward text, the diamond balance, the screen state and whether
// an advert is up. Launch starts each game; UseAds or beforeScene go ahead of it where the start
// has to differ. Game time stands still under an advert while frames go on, so waits are counted
// in frames. A reward reaches the balance well after its text has changed.
constexpr int kFps = 60;
constexpr int kLandingFrames = 150;  // 1.5 s before the reward flies, 1 s of flight

class AdvertsInTheGameTest : public ScreenFlowFixture {
 protected:
  FinishAIWindow& Result() { return *Manager().gameWindows.finishAiWindow; }
  int32_t Balance() { return DiamondManager::Instance()->Diamonds(); }
  // showing() is empty while no advert is up, so this is also false then.
  bool Showing(DesktopAds::Kind kind) { return Ads().showing() == kind; }
  // Rounds to the nearest frame, so 0.9 s is 54 frames even if the float product falls just short
  // of 54.
  void Seconds(float s) { Frames(static_cast<int>(s * kFps + 0.5f)); }
  // A win at Hard (100 diamonds) whose reward has landed.
  void WinAtHard() {
    // The exact 100 asserted below needs a balance of zero before the match, so nothing may be
    // earned or stored first.
    PlayByTaps(GameType::PlayerVsAI, 3, "Button_Hard_AI");
    GoalAt(2, 0, PlayerSide::Bottom);
    ASSERT_TRUE(Result().IsOpened());
    Frames(kLandingFrames + 10);
    ASSERT_EQ(Balance(), 100);
  }
  void LoseAtEasy() {
    PlayByTaps(GameType::PlayerVsAI, 3, "Button_Easy_AI");
    GoalAt(0, 2, PlayerSide::Top);
    ASSERT_EQ(Manager().hudState, HudState::Finish);
  }
  // A path that resolves counts as shown, so a hidden object has to be one the lookup does not
  // find.
  bool ObjectShown(const std::string& path) { return engine().FindObjectByPath(path) != nullptr; }
  Quillon::Ads::AdTest& FindFirstAdTest() { return *engine().FindFirst<Quillon::Ads::AdTest>(); }
};

// The text turns to 200 as soon as the video ends, but the balance follows only when the second
// 100 has landed, kLandingFrames later.
TEST_F(AdvertsInTheGameTest, AWatchedVideoDoublesTheRewardExactlyOnce) {
  Launch();
  WinAtHard();
  Tap("FinishAIWindow/Button_DoubleReward");
  ASSERT_TRUE(Showing(DesktopAds::Kind::Rewarded));
  // Pressed again under the video: the advert takes the press.
  Seconds(2);
  Tap("FinishAIWindow/Button_DoubleReward");
  EXPECT_EQ(Result().rewardText->text, "100");
  ASSERT_TRUE(RunUntil([&] { return !Ads().showing(); }, 7 * kFps));
  EXPECT_FALSE(Ads().showing());

  EXPECT_EQ(Result().rewardText->text, "200");
  EXPECT_FALSE(ObjectShown("FinishAIWindow/Button_DoubleReward"));
  EXPECT_FALSE(Result().showAdsObj->activeSelf());
  Frames(kLandingFrames);
  EXPECT_EQ(Balance(), 200);
  // Nothing more, however long the result stays.
  Seconds(10);
  EXPECT_EQ(Balance(), 200);
  EXPECT_EQ(Quillon::Utils::PrefsX::GetInt(DiamondManager::DiamondKey), 200);
}

// A video closed early, one that fails, or none at all pays nothing and leaves the offer.
class NoDoubleReward : public AdvertsInTheGameTest, public ::testing::WithParamInterface<DesktopAds::Mode> {};

TEST_P(NoDoubleReward, PaysNothingAndLeavesTheOffer) {
  UseAds({GetParam()});
  Launch();
  WinAtHard();
  Tap("FinishAIWindow/Button_DoubleReward");
  // Normal is the one mode of the four in which a video opens; the test closes it after 3 s,
  // before the reward is earned.
  if (GetParam() == DesktopAds::Mode::Normal) {
    ASSERT_TRUE(Showing(DesktopAds::Kind::Rewarded));
    Seconds(3);
    Tap("AdOverlay/Button_Close");
  }
  // 4 s is 240 frames against the 150 a reward needs to land, so a payment made by mistake would
  // already be in the balance.
  Seconds(4);
  EXPECT_FALSE(Ads().showing());
  EXPECT_TRUE(Result().canDouble());
  EXPECT_TRUE(ObjectShown("FinishAIWindow/Button_DoubleReward"));
  EXPECT_EQ(Result().rewardText->text, "100");
  EXPECT_EQ(Balance(), 100);
}

std::string ModeName(const ::testing::TestParamInfo<DesktopAds::Mode>& info) {
  // Indexed by the enum's own value, so the order follows DesktopAds::Mode and not the list of
  // values below.
  static const char* const kNames[] = {"ClosedEarly", "Unsupported", "NeverReady", "FailAtShow", "Error"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Modes, NoDoubleReward,
                         ::testing::Values(DesktopAds::Mode::Normal, DesktopAds::Mode::FailAtShow,
                                           DesktopAds::Mode::NeverReady, DesktopAds::Mode::Unsupported),
                         ModeName);

TEST_F(AdvertsInTheGameTest, ALossInTheFirstMinuteShowsNoAdvert) {
  Launch();
  // Captured from before the match, so the single warning is the one refusal this loss brings.
  engine::LogCapture log;
  LoseAtEasy();
  EXPECT_FALSE(Ads().showing());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No time for ads"), 1);
}

TEST_F(AdvertsInTheGameTest, ALossAfterAMinuteShowsAnInterstitialOverTheFrozenGame) {
  Launch();
  Seconds(60);
  LoseAtEasy();
  Frames(1);
  ASSERT_TRUE(Showing(DesktopAds::Kind::Interstitial));
  // The next advert is due 180 s after this one; the clock is frozen by now, so time() is still
  // about the moment of showing.
  EXPECT_NEAR(AdManager::Instance()->nextAdTime, engine::Time::time() + 180, 0.1);

  // Under the advert game time stands still and the result takes no taps.
  const double gameTime = engine::Time::time();
  Seconds(1);
  Tap("FinishAIWindow/Button_GoHome");
  EXPECT_EQ(engine::Time::time(), gameTime);
  EXPECT_EQ(Manager().hudState, HudState::Finish);
  Seconds(1.5f);
  Tap("AdOverlay/Button_Skip");
  EXPECT_FALSE(Ads().showing());
  Seconds(0.5f);
  EXPECT_GT(engine::Time::time(), gameTime + 0.4);
  // The same tap that did nothing under the advert now leaves the result, so it was the advert
  // that held it back.
  Tap("FinishAIWindow/Button_GoHome");
  EXPECT_NE(Manager().hudState, HudState::Finish);
}

TEST_F(AdvertsInTheGameTest, AnAdvertOverAMatchFreezesThePuck) {
  Launch();
  PlayByTaps(GameType::PlayerVsAI, 7, "Button_Normal_AI");
  Seconds(60);
  ThrowPuck({0, -1}, {2, 3});
  Frames(2);
  FindFirstAdTest().PressFull();  // the debug overlay's "Full"
  Frames(1);
  ASSERT_TRUE(Showing(DesktopAds::Kind::Interstitial));
  // Taken once the advert is up, so movement in the frames before it does not count.
  const engine::Vec2 puck = Position(Puck());
  Seconds(3);
  EXPECT_EQ(Position(Puck()), puck);
  ASSERT_TRUE(RunUntil([&] { return !Ads().showing(); }, 3 * kFps));
  Frames(5);
  EXPECT_NE(Position(Puck()), puck);
  EXPECT_EQ(Manager().hudState, HudState::Play);
}

struct ExitCase {
  const char* name;
  bool skip;  // skipped after 2 s, else watched to its end at 5 s
};

class ExitThroughTheAdvert : public AdvertsInTheGameTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitThroughTheAdvert, QuitsOneSecondAfterIt) {
  Launch();
  Seconds(1);  // the network's first adverts load
  Tap("MainMenuWindow/Button_ExitGame");
  EXPECT_FALSE(Ads().showing()) << "the way out asks first";
  Frames(kFadeFrames);
  Tap("QuitQuestionWindow/Button_Quit");
  ASSERT_TRUE(Showing(DesktopAds::Kind::Interstitial));
  EXPECT_FALSE(host->quitSent());
  if (GetParam().skip) {
    Seconds(2);
    Tap("AdOverlay/Button_Skip");
  } else {
    ASSERT_TRUE(RunUntil([&] { return !Ads().showing(); }, 6 * kFps));
  }
  ASSERT_FALSE(Ads().showing());
  Seconds(0.9f);
  EXPECT_FALSE(host->quitSent());
  Seconds(0.2f);
  EXPECT_TRUE(host->quitSent());
}

INSTANTIATE_TEST_SUITE_P(Ends, ExitThroughTheAdvert,
                         ::testing::Values(ExitCase{"Skipped", true}, ExitCase{"Watched", false}),
                         [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

TEST_F(AdvertsInTheGameTest, DeveloperModeShowsNoAdvertsAndPaysVideosAtOnce) {
  beforeScene = [] { engine::Device::SetAndroidBridge(std::make_unique<engine::DesktopAndroidBridge>(true)); };
  Launch();
  WinAtHard();
  Tap("FinishAIWindow/Button_DoubleReward");
  EXPECT_FALSE(Ads().showing());
  EXPECT_EQ(Result().rewardText->text, "200");
  Frames(kLandingFrames);
  EXPECT_EQ(Balance(), 200);
  Tap("FinishAIWindow/Button_GoHome");
  Frames(kFadeFrames);
  if (Manager().hudState == HudState::VandraBanner) {
    Tap("VandraBannerWindow/Button_Close");
    Frames(kFadeFrames);
  }
  Tap("MainMenuWindow/Button_ExitGame");
  Frames(kFadeFrames);
  Tap("QuitQuestionWindow/Button_Quit");
  EXPECT_FALSE(Ads().showing());
  EXPECT_TRUE(host->quitSent());
}

TEST_F(AdvertsInTheGameTest, TheRatingButtonsShowAfterFiveLaunchesAndOpenTheStore) {
  Launch();
  EXPECT_FALSE(ObjectShown("MainMenuWindow/Button_RateUs"));
  EXPECT_FALSE(ObjectShown("MainMenuWindow/Button_MoreApps"));
  EXPECT_EQ(Quillon::Utils::PrefsX::GetInt(Vars::COUNT_STARTING_APP), 1);
  host.reset();

  beforeScene = [] { Quillon::Utils::PrefsX::SetInt(Vars::COUNT_STARTING_APP, 5); };
  Launch();
  ASSERT_TRUE(ObjectShown("MainMenuWindow/Button_RateUs"));
  const int clicks = Sounds().click;
  Tap("MainMenuWindow/Button_RateUs");
  EXPECT_EQ(engine::Device::lastOpenedUrl(),
            "https://play.google.com/store/apps/details?id=" + engine::Device::ApplicationId());
  Tap("MainMenuWindow/Button_MoreApps");
  EXPECT_EQ(engine::Device::lastOpenedUrl(), "https://play.google.com/store/dev?id=" + engine::Device::CompanyName());
  EXPECT_EQ(Sounds().click, clicks + 2);
  // The count stays at five on this launch instead of going to six.
  EXPECT_EQ(Quillon::Utils::PrefsX::GetInt(Vars::COUNT_STARTING_APP), 5);
  EXPECT_EQ(Manager().hudState, HudState::MainMenu);
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
