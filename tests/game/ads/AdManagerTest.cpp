// The ad manager and its adapter against a scriptable ad network: pacing on
// game time, the adapter walk, which callback each result runs, developer
// mode, the exit path and an unsupported device.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Ads.h"
#include "engine/platform/AdsPump.h"
#include "engine/platform/Device.h"
#include "engine/platform/FakeAds.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "game/ads/AdManager.h"
#include "game/ads/OrbisAdsNetwork.h"
#include "game/foundation/GameFlow.h"
#include "game/services/Godmode.h"

namespace Quillon::Ads {
namespace {

using engine::AdShowResult;
using engine::FakeAds;
using engine::LogCapture;
using engine::LogLevel;
using Kind = FakeAds::Call::Kind;

constexpr int kFps = 60;
constexpr const char* kVideo = "video";
constexpr const char* kRewarded = "rewardedVideo";

// What the callbacks of one request heard.
struct Heard {
  // Only one of the two counters should move per request, and both stay at zero while a request is
  // still pending.
  int finished = 0;
  int canceled = 0;
  AdManager::AdCallbackDeligate Finished() {
    // The callback holds a pointer to this Heard, so the object must stay in place until the
    // request is answered or replaced.
    return [this] { ++finished; };
  }
  AdManager::AdCallbackDeligate Canceled() {
    return [this] { ++canceled; };
  }
};

// Base of the ad tests: a real engine and manager over FakeAds, which shows nothing by itself. The
// tests send each result by hand and read the recorded calls.
class AdManagerTest : public ::testing::Test {
 protected:
  AdManagerTest() {
    engine::InstallPrefs(std::make_unique<engine::MemoryPreferenceStore>());
    auto fake = std::make_unique<FakeAds>();
    // The raw pointer is taken before ownership moves to InstallAds, and is good until the
    // destructor installs null.
    ads = fake.get();
    engine::InstallAds(std::move(fake));
    engine.AddSystem(&pump);
    engine::Device::Reset();
    // Quitting is only counted, so a test can go on after it and check when and how often it was
    // asked for.
    engine::Device::SetQuitHandler([this] { ++quits; });
  }
  ~AdManagerTest() override {
    engine::Device::Reset();
    engine::InstallAds(nullptr);
    engine::InstallPrefs(nullptr);
  }

  // The manager, started (its first frame has run); both placements ready unless told otherwise.
  AdManager& Start(bool ready = true) {
    // Readiness is set before the manager exists, so its first frame already sees the state the
    // test asked for.
    ads->ready[kVideo] = ready;
    ads->ready[kRewarded] = ready;
    auto& manager = engine::SceneObject::Create("AdManager").AddComponent<AdManager>();
    engine.RunFrame();
    return manager;
  }
  void DeveloperMode() {
    // The test that uses this calls it before Start, so the bridge is in place when the manager
    // starts.
    engine::Device::SetAndroidBridge(std::make_unique<engine::DesktopAndroidBridge>(true));
  }
  // Runs whole frames and rounds to the nearest: 0.51 s is 30.6 frames and runs 31.
  void Seconds(float s) { engine.RunFrames(static_cast<int>(s * kFps + 0.5f)); }
  // Past the first-advert delay.
  void PastFirstDelay() { Seconds(60); }
  int Shows() const { return ads->Count(Kind::Show); }

  engine::Engine engine;
  engine::AdsPump pump;
  FakeAds* ads = nullptr;
  int quits = 0;
};

TEST_F(AdManagerTest, StartUpInitialisesTheNetworkAndSetsTheFirstDelay) {
  AdManager& manager = Start();
  EXPECT_EQ(AdManager::Instance().Get(), &manager);
  ASSERT_EQ(manager.adNetworks.size(), 1u);
  EXPECT_EQ(manager.adNetworks[0]->GetName(), "OrbisAds");
  auto inits = ads->CallsOf(Kind::Initialize);
  ASSERT_EQ(inits.size(), 1u);
  EXPECT_EQ(inits[0].text, manager.orbisAdGameIdGoogle);
  EXPECT_FALSE(inits[0].testMode);
  EXPECT_EQ(ads->listenerCount(), 1u);
  // The first delay counts from start-up, and 0.05 s of tolerance is three frames.
  EXPECT_NEAR(manager.nextAdTime, engine::Time::time() + 60, 0.05);
  EXPECT_TRUE(manager.IsReadyAnyNetwork());

  // A second manager removes itself; the first stays.
  auto& second = engine::SceneObject::Create("AdManager2").AddComponent<AdManager>();
  // The duplicate is gone after this frame, so `second` must not be used from here on. It also
  // leaves before initialising the network, which is why the count below is still 1.
  engine.RunFrame();
  EXPECT_EQ(AdManager::Instance().Get(), &manager);
  EXPECT_EQ(engine.FindObjectByPath("AdManager2"), nullptr);
  (void)second;
  EXPECT_EQ(ads->Count(Kind::Initialize), 1);
}

TEST_F(AdManagerTest, InterstitialsWaitSixtySecondsAfterStartUpEqualTimesPass) {
  AdManager& manager = Start();
  LogCapture log;
  Heard early;
  Seconds(30);
  // 30 s into a 60 s wait. A request refused by the pacing is answered at once through its
  // canceled callback.
  manager.ShowFull(early.Finished(), early.Canceled());
  EXPECT_EQ(log.Count(LogLevel::Warning, "No time for ads"), 1);
  EXPECT_EQ(early.canceled, 1);
  EXPECT_EQ(Shows(), 0);

  // Exactly at the due time: shown.
  manager.nextAdTime = static_cast<float>(engine::Time::time());
  Heard due;
  manager.ShowFull(due.Finished(), due.Canceled());
  EXPECT_EQ(ads->Shown(), std::vector<std::string>{kVideo});
  // The advert is on screen but has no result yet, so neither callback may have run.
  EXPECT_EQ(due.canceled + due.finished, 0);
}

TEST_F(AdManagerTest, NothingReadyCallsNothingAndDelaysNothing) {
  AdManager& manager = Start(false);
  PastFirstDelay();
  const float next = manager.nextAdTime;
  Heard heard;
  // Unlike a request made too early, one with no advert ready runs neither callback. The caller
  // has to tell from the false of ShowRewarded, and ShowFull gives no sign at all.
  manager.ShowFull(heard.Finished(), heard.Canceled());
  EXPECT_FALSE(manager.ShowRewarded(heard.Finished(), heard.Canceled()));
  EXPECT_EQ(heard.finished + heard.canceled, 0);
  EXPECT_EQ(manager.nextAdTime, next);
  EXPECT_EQ(Shows(), 0);
  // Ready now: the next request is not held back.
  ads->ready[kVideo] = ads->ready[kRewarded] = true;
  manager.ShowFull(nullptr, nullptr);
  EXPECT_EQ(Shows(), 1);
}

// The wait between interstitials is 180 s of game time, which stands still while the time scale is
// 0.
TEST_F(AdManagerTest, AfterAnInterstitialTheNextWaitsAndPausedTimeDoesNotCount) {
  AdManager& manager = Start();
  PastFirstDelay();
  manager.ShowFull(nullptr, nullptr);
  ASSERT_EQ(Shows(), 1);
  ads->SendFinish(kVideo, AdShowResult::Finished);
  EXPECT_NEAR(manager.nextAdTime, engine::Time::time() + 180, 0.05);

  // Ten seconds on the pause screen, then 179 s of play: still too early.
  engine::Time::SetTimeScale(0);
  Seconds(10);
  engine::Time::SetTimeScale(1);
  // 189 s of frames have run since the advert, but only 179 s of game time, so the request is
  // still refused.
  Seconds(179);
  Heard heard;
  manager.ShowFull(heard.Finished(), heard.Canceled());
  EXPECT_EQ(heard.canceled, 1);
  EXPECT_EQ(Shows(), 1);
  // 179 + 1.05 is just past 180 s, and the ten paused seconds were not counted.
  Seconds(1.05f);
  manager.ShowFull(nullptr, nullptr);
  EXPECT_EQ(Shows(), 2);
}

// The rewarded video is asked for right after an interstitial, when the 180 s wait has only begun,
// and must show before ShowRewarded returns.
TEST_F(AdManagerTest, RewardedVideosAreNeverPacedAndShowWithinTheRequest) {
  AdManager& manager = Start();
  PastFirstDelay();
  manager.ShowFull(nullptr, nullptr);
  ads->SendFinish(kVideo, AdShowResult::Finished);
  const float next = manager.nextAdTime;
  Heard heard;
  EXPECT_TRUE(manager.ShowRewarded(heard.Finished(), heard.Canceled()));
  EXPECT_EQ(ads->Shown(), (std::vector<std::string>{kVideo, kRewarded}));
  EXPECT_EQ(manager.nextAdTime, next) << "a rewarded video does not move the pacing";
  ads->SendFinish(kRewarded, AdShowResult::Finished);
  EXPECT_EQ(heard.finished, 1);
  EXPECT_EQ(heard.canceled, 0);
}

struct ResultCase {
  const char* name;
  bool rewarded;
  // The cases use 2 for finished, 1 for skipped and 0 for failed; 7 is none of these and stands
  // for a result the adapter does not know.
  int result;  // an AdShowResult, or -1 for an SDK error
  int finished, canceled;
};
// GoogleTest calls this to print a parameter, so a failing case is reported by its name and not as
// raw bytes.
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class EachResult : public AdManagerTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(EachResult, RunsItsOneCallbackOnceAndClearsThem) {
  const ResultCase& c = GetParam();
  AdManager& manager = Start();
  // Only the interstitial cases need the delay to be over; the rewarded ones are not paced.
  PastFirstDelay();
  Heard heard;
  if (c.rewarded) {
    manager.ShowRewarded(heard.Finished(), heard.Canceled());
  } else {
    manager.ShowFull(heard.Finished(), heard.Canceled());
  }
  const std::string placement = c.rewarded ? kRewarded : kVideo;
  if (c.result < 0) {
    // An error names no placement, so it has to end whichever request is pending.
    ads->SendError("lost the connection");
  } else {
    ads->SendFinish(placement, static_cast<AdShowResult>(c.result));
  }
  EXPECT_EQ(heard.finished, c.finished);
  EXPECT_EQ(heard.canceled, c.canceled);
  // Cleared: a late second notification reaches nobody.
  ads->SendFinish(placement, AdShowResult::Finished);
  ads->SendError("again");
  EXPECT_EQ(heard.finished, c.finished);
  EXPECT_EQ(heard.canceled, c.canceled);
}

// Finished runs the finished callback; skipped, failed and an error run the canceled one. An
// unknown result runs neither, yet still clears both, since the late notifications in the test
// reach nobody.
INSTANTIATE_TEST_SUITE_P(
    Results, EachResult,
    ::testing::Values(ResultCase{"RewardedFinished", true, 2, 1, 0}, ResultCase{"RewardedSkipped", true, 1, 0, 1},
                      ResultCase{"RewardedFailed", true, 0, 0, 1}, ResultCase{"RewardedError", true, -1, 0, 1},
                      ResultCase{"RewardedUnknownResult", true, 7, 0, 0},
                      ResultCase{"InterstitialFinished", false, 2, 1, 0},
                      ResultCase{"InterstitialSkipped", false, 1, 0, 1},
                      ResultCase{"InterstitialError", false, -1, 0, 1}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, AResultWithNoCallbacksPendingCallsNothing) {
  AdManager& manager = Start();
  Heard heard;
  manager.ShowRewarded(heard.Finished(), heard.Canceled());
  ads->SendFinish(kRewarded, AdShowResult::Finished);
  ASSERT_EQ(heard.finished, 1);
  // The request has had its answer: late or repeated results reach no one.
  ads->SendFinish(kRewarded, AdShowResult::Finished);
  ads->SendFinish(kRewarded, AdShowResult::Skipped);
  ads->SendError("nothing pending");
  EXPECT_EQ(heard.finished, 1);
  EXPECT_EQ(heard.canceled, 0);
  // A request with empty callbacks (the interstitial after a lost match) takes its results as quietly.
  PastFirstDelay();
  manager.ShowFull(nullptr, nullptr);
  ads->SendFinish(kVideo, AdShowResult::Finished);
  ads->SendError("nothing pending");
  EXPECT_EQ(Shows(), 2);
  EXPECT_EQ(heard.finished + heard.canceled, 1);
}

// There is one pending pair of callbacks, not a queue: the second request overwrites the first,
// whose callbacks then never run.
TEST_F(AdManagerTest, ANewRequestReplacesThePendingOne) {
  AdManager& manager = Start();
  Heard first, second;
  manager.ShowRewarded(first.Finished(), first.Canceled());
  manager.ShowRewarded(second.Finished(), second.Canceled());
  ads->SendFinish(kRewarded, AdShowResult::Finished);
  EXPECT_EQ(first.finished + first.canceled, 0);
  EXPECT_EQ(second.finished, 1);
}

TEST_F(AdManagerTest, ARequestMadeInsideACallbackIsKept) {
  AdManager& manager = Start();
  Heard next;
  // The inner request stores its callbacks while the outer one is still running. The pending pair
  // must therefore be cleared before the callback is called; clearing it afterwards would wipe the
  // new request and `next` would hear nothing.
  manager.ShowRewarded([&] { manager.ShowRewarded(next.Finished(), next.Canceled()); }, nullptr);
  ads->SendFinish(kRewarded, AdShowResult::Finished);
  ASSERT_EQ(Shows(), 2);
  ads->SendFinish(kRewarded, AdShowResult::Finished);
  EXPECT_EQ(next.finished, 1);
}

// The game's screen state, as the adapter reads it.
class ScreenState : public engine::Component, public Quillon::Glidepuck::GameFlow {
 public:
  void ChangeHudState(Quillon::Glidepuck::HudState state) override { hudState = state; }
  void WriteHudState(Quillon::Glidepuck::HudState state) override { hudState = state; }
  void ShowScore(int, int) override {}
  void OfferContinue(std::function<void()>, std::function<void()>) override {}
};

TEST_F(AdManagerTest, AnInterstitialShowsAtOnceWhateverTheRewardedPlacement) {
  AdManager& manager = Start();
  PastFirstDelay();
  ads->ready[kRewarded] = false;  // a video closed early is still loading again
  manager.ShowFull(nullptr, nullptr);
  EXPECT_EQ(ads->Shown(), std::vector<std::string>{kVideo});
}

// An SDK whose default placement is not the interstitial's: "video" itself is waited for.
class WaitingAdvert : public AdManagerTest {
 protected:
  AdManager& StartWaiting() {
    AdManager& manager = Start();
    PastFirstDelay();
    ads->defaultPlacement = "anyVideo";
    ads->ready["anyVideo"] = true;
    ads->ready[kVideo] = false;
    return manager;
  }
};

TEST_F(WaitingAdvert, ShowsOnceItsOwnPlacementIsReadyTryingEveryHalfSecond) {
  AdManager& manager = StartWaiting();
  manager.ShowFull(nullptr, nullptr);
  EXPECT_EQ(Shows(), 0) << "the rewarded placement being ready is not enough";
  Seconds(1);
  EXPECT_EQ(Shows(), 0);
  ads->ready[kVideo] = true;
  Seconds(0.51f);
  EXPECT_EQ(ads->Shown(), std::vector<std::string>{kVideo});
}

TEST_F(WaitingAdvert, IsDroppedUnheardOnceItsScreenIsLeft) {
  using Quillon::Glidepuck::HudState;
  auto& flow = engine::SceneObject::Create("GameplayManager").AddComponent<ScreenState>();
  flow.hudState = HudState::Finish;
  AdManager& manager = StartWaiting();
  Heard lost;
  manager.ShowFull(lost.Finished(), lost.Canceled());
  Seconds(0.3f);
  flow.ChangeHudState(HudState::Play);  // restart before the advert could show
  ads->ready[kVideo] = true;
  Seconds(2);
  EXPECT_EQ(Shows(), 0);
  ads->SendFinish(kVideo, AdShowResult::Finished);
  EXPECT_EQ(lost.finished + lost.canceled, 0);
  // A later request is not held up by the dropped one.
  Heard next;
  manager.ShowRewarded(next.Finished(), next.Canceled());
  ads->SendFinish(kRewarded, AdShowResult::Finished);
  EXPECT_EQ(ads->Shown(), std::vector<std::string>{kRewarded});
  EXPECT_EQ(next.finished, 1);
}

TEST_F(AdManagerTest, DeveloperModePaysRewardedVideosAtOnceAndRefusesTheRest) {
  DeveloperMode();
  AdManager& manager = Start();
  PastFirstDelay();
  LogCapture log;

  Heard rewarded;
  // Starts at -1, a value the callback never writes, so reading 1 right after the call, with no
  // frame run in between, proves the reward was paid inside it.
  int finishedBeforeReturn = -1;
  const bool taken = manager.ShowRewarded(
      [&] {
        ++rewarded.finished;
        finishedBeforeReturn = rewarded.finished;
      },
      rewarded.Canceled());
  EXPECT_TRUE(taken);
  EXPECT_EQ(finishedBeforeReturn, 1) << "paid inside ShowRewarded";
  EXPECT_EQ(Shows(), 0);

  Heard full;
  manager.ShowFull(full.Finished(), full.Canceled());
  EXPECT_EQ(full.canceled, 1);
  manager.ShowBanner();
  // One warning from ShowFull and one from ShowBanner; the rewarded request is paid without any.
  EXPECT_EQ(log.Count(LogLevel::Warning, "Dont show ads in godmode ON"), 2);
  EXPECT_EQ(Shows(), 0);

  // Nothing ready: nothing at all, developer mode or not.
  ads->ready[kRewarded] = false;
  Heard none;
  EXPECT_FALSE(manager.ShowRewarded(none.Finished(), none.Canceled()));
  EXPECT_EQ(none.finished + none.canceled, 0);

  manager.ShowBeforeExit();
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(Shows(), 0);
}

TEST_F(AdManagerTest, ExitQuitsAtOnceWithoutTheAdvertOrAfterItWasShown) {
  AdManager& manager = Start();
  manager.showAdOnExit = false;
  manager.ShowBeforeExit();
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(Shows(), 0);

  manager.showAdOnExit = true;
  manager.ShowBeforeExit();
  // The manager has only just started, so an ordinary interstitial would still have to wait about
  // 60 s.
  EXPECT_EQ(Shows(), 1) << "the exit ignores the pacing";
  EXPECT_TRUE(manager.adBeforeExitShowed);
  // The advert is still showing without a result. adBeforeExitShowed is set, so this press skips
  // the wait and quits takes its second step, from 1 to 2.
  manager.ShowBeforeExit();
  EXPECT_EQ(quits, 2) << "a second press quits at once";
}

class ExitAfterTheAdvert : public AdManagerTest, public ::testing::WithParamInterface<int> {};

// The parameter is an AdShowResult as a number, or a negative one for an error; each of them must
// lead to the same delayed quit.
TEST_P(ExitAfterTheAdvert, QuitsOneSecondAfterItWhateverItsResult) {
  AdManager& manager = Start();
  const float next = manager.nextAdTime;
  manager.ShowBeforeExit();
  ASSERT_EQ(ads->Shown(), std::vector<std::string>{kVideo});
  // The exit advert leaves the interstitial pacing as it was.
  EXPECT_EQ(manager.nextAdTime, next);
  Seconds(3);
  EXPECT_EQ(quits, 0) << "the game stays open while the advert shows";
  if (GetParam() < 0) {
    ads->SendError("broke off");
  } else {
    ads->SendFinish(kVideo, static_cast<AdShowResult>(GetParam()));
  }
  // The two waits bracket the delay: after 57 frames (0.95 s) the game is still open, and after 63
  // (1.05 s) it has quit.
  Seconds(0.95f);
  EXPECT_EQ(quits, 0);
  Seconds(0.1f);
  EXPECT_EQ(quits, 1);
}

std::string ResultName(const ::testing::TestParamInfo<int>& info) {
  static const char* const kNames[] = {"Failed", "Skipped", "Finished"};
  // The negative error value is tested first because it cannot index the table; 0 to 2 pick a
  // name.
  return info.param < 0 ? std::string("Error") : std::string(kNames[info.param]);
}

INSTANTIATE_TEST_SUITE_P(Results, ExitAfterTheAdvert, ::testing::Values(2, 1, 0, -1), ResultName);

TEST_F(AdManagerTest, ExitWithNothingReadyQuitsAtOnce) {
  AdManager& manager = Start(false);
  manager.ShowBeforeExit();
  EXPECT_EQ(quits, 1);
  // No advert was shown, so the flag that makes the next press quit at once stays false.
  EXPECT_FALSE(manager.adBeforeExitShowed);
}

TEST_F(AdManagerTest, AnUnsupportedDeviceLogsOnceAndNeverShows) {
  // Set before Start, because the adapter checks for support while starting and then neither
  // listens nor initialises.
  ads->supported = false;
  LogCapture log;
  AdManager& manager = Start();
  EXPECT_EQ(log.Count(LogLevel::Warning, "Orbis ad is not Initialized"), 1);
  EXPECT_EQ(ads->Count(Kind::AddListener), 0);
  EXPECT_EQ(ads->Count(Kind::Initialize), 0);
  PastFirstDelay();
  Heard heard;
  // Both placements are marked ready in the fake, so this is false only because the network never
  // started.
  EXPECT_FALSE(manager.IsReadyAnyNetwork());
  manager.ShowFull(heard.Finished(), heard.Canceled());
  EXPECT_FALSE(manager.ShowRewarded(heard.Finished(), heard.Canceled()));
  EXPECT_EQ(heard.finished + heard.canceled, 0);
  manager.ShowBeforeExit();
  EXPECT_EQ(quits, 1);
}

// The adapter must unregister when its manager is destroyed; otherwise the ad service would keep a
// listener that no longer exists and call it with the next result.
TEST_F(AdManagerTest, TheAdapterStopsListeningWithItsManager) {
  AdManager& manager = Start();
  EXPECT_EQ(ads->listenerCount(), 1u);
  engine.DestroyImmediate(manager.gameObject());
  EXPECT_EQ(ads->listenerCount(), 0u);
  EXPECT_EQ(AdManager::Instance(), nullptr);
}

}  // namespace
}  // namespace Quillon::Ads
