// The desktop ad network: placements that load and reload, adverts drawn over
// a suspended, ducked game that takes no presses, their skip and close
// buttons, the failure modes, and notifications only from the frame hook.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineContext.h"
#include "engine/core/JobPool.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/UiRect.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Ads.h"
#include "engine/platform/AdsPump.h"
#include "engine/platform/DesktopAds.h"
#include "engine/platform/FakeAds.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

// Drives the desktop ad network through engine frames and checks what a listener hears, what the
// overlay shows, and what happens to game time, sound and presses. The usual path is to install a
// network, initialise it, run about a second of frames while placements load, call Show, and run
// on until the advert ends. Show changes state directly, but its notifications are heard in later
// frames, with AdsPump registered as a system. The last test uses a scripted fake instead, which
// needs no engine.
constexpr int kFramesPerSecond = 60;

// Notifications as lines: "ready:video", "start:video", "finish:video:Skipped", "error".
struct Recorder : AdNetworkListener {
  std::vector<std::string> heard;
  void OnAdsReady(const std::string& p) override { heard.push_back("ready:" + p); }
  void OnAdsDidStart(const std::string& p) override { heard.push_back("start:" + p); }
  // The message is dropped, so tests compare with the bare word.
  void OnAdsDidError(const std::string&) override { heard.push_back("error"); }
  void OnAdsDidFinish(const std::string& p, AdShowResult r) override {
    heard.push_back("finish:" + p + ":" + ToString(r));
  }
  // Calling back() on an empty vector is undefined, so silence reads as an empty string and a
  // comparison simply fails.
  std::string last() const { return heard.empty() ? "" : heard.back(); }
};

class AdsTest : public ::testing::Test {
 protected:
  AdsTest() {
    Input::Reset();
    engine.AddSystem(&events);
    engine.AddSystem(&pump);
  }
  ~AdsTest() override {
    // This body runs before the members are destroyed, so the network is uninstalled while
    // `heard`, which was registered with it by address, still exists.
    InstallAds(nullptr);
    Input::Reset();
  }

  DesktopAds& Install(DesktopAds::Options options = {}) {
    auto sdk = std::make_unique<DesktopAds>(std::move(options));
    // Taken before the move: the object stays at the same address when its ownership passes on. Do
    // not use the returned reference after another network has been installed.
    DesktopAds& ref = *sdk;
    InstallAds(std::move(sdk));
    ref.AddListener(&heard);
    return ref;
  }
  // Initialises and waits out the load, so both placements are ready.
  DesktopAds& InstallLoaded(DesktopAds::Options options = {}) {
    DesktopAds& ads = Install(std::move(options));
    ads.Initialize("1234567", false);
    Seconds(1.1f);
    return ads;
  }
  // Adding 0.5 before the cast rounds to the nearest frame, so a product just under a whole number
  // does not lose one: 0.9 s gives 54 frames and 1.1 s gives 66.
  void Seconds(float s) { engine.RunFrames(static_cast<int>(s * kFramesPerSecond + 0.5f)); }
  // Press and release go in separate frames, so a tap also moves an advert's clock on by two
  // frames.
  void Tap(Vec2 at) {
    Input::Queue({PointerEvent::Kind::Down, 0, at});
    engine.RunFrame();
    Input::Queue({PointerEvent::Kind::Up, 0, at});
    engine.RunFrame();
  }
  // A missing object gives (-1, -1) instead of a null dereference, so the test carries on to its
  // own checks. An object that is found must have a UiRect.
  Vec2 CentreOf(const std::string& path) {
    SceneObject* object = engine.FindObjectByPath(path);
    return object ? object->GetComponent<UiRect>()->center() : Vec2{-1, -1};
  }
  // The marker text puts the missing path into the failed comparison's message.
  std::string TextAt(const std::string& path) {
    SceneObject* object = engine.FindObjectByPath(path);
    return object ? object->GetComponent<TextLabel>()->text : "<missing " + path + ">";
  }
  bool OverlayShown() { return engine.FindObjectByPath("AdOverlay") != nullptr; }

  Engine engine;
  EventSystem events;
  AdsPump pump;
  Recorder heard;
};

TEST_F(AdsTest, PlacementsLoadAfterInitialiseAndAgainAfterEachShow) {
  DesktopAds& ads = Install();
  EXPECT_TRUE(ads.IsSupported());
  EXPECT_FALSE(ads.IsReady());
  ads.Initialize("1234567", false);
  EXPECT_TRUE(ads.IsInitialized());
  // The checks at 0.9 s and 1.1 s bracket the load time of about one second.
  Seconds(0.9f);
  EXPECT_FALSE(ads.IsReady("rewardedVideo"));
  Seconds(0.2f);
  EXPECT_TRUE(ads.IsReady());  // the default placement, "video"
  EXPECT_TRUE(ads.IsReady("rewardedVideo"));
  EXPECT_FALSE(ads.IsReady("banner"));
  EXPECT_EQ(heard.heard, (std::vector<std::string>{"ready:video", "ready:rewardedVideo"}));

  ads.Show("video");
  EXPECT_FALSE(ads.IsReady("rewardedVideo")) << "nothing is ready while an advert shows";
  Seconds(5.1f);
  EXPECT_EQ(heard.last(), "finish:video:Finished");
  // Only the placement that was shown has to load again; the rewarded one keeps its load and is
  // ready as soon as the advert is gone.
  EXPECT_FALSE(ads.IsReady("video"));
  EXPECT_TRUE(ads.IsReady("rewardedVideo"));
  Seconds(1.1f);
  EXPECT_TRUE(ads.IsReady("video"));
  EXPECT_EQ(heard.last(), "ready:video");
}

TEST_F(AdsTest, AnAdvertCoversASuspendedDuckedGameThatTakesNoPresses) {
  // A game button filling the canvas, under the advert.
  int gameClicks = 0;
  SceneObject& under = SceneObject::Create("GameButton");
  auto& rect = under.AddComponent<UiRect>();
  rect.Stretch();
  rect.raycastTarget = true;
  under.AddComponent<Button>().onClick.AddListener([&] { ++gameClicks; });
  Time::SetTimeScale(1);

  DesktopAds& ads = InstallLoaded();
  ads.Show("video");
  // The two lines are the ready notifications from loading; a third would mean that Show had
  // called the listener itself.
  EXPECT_TRUE(heard.heard.size() == 2) << "nothing is told inside Show";
  engine.RunFrame();
  EXPECT_EQ(heard.last(), "start:video");
  EXPECT_TRUE(OverlayShown());
  EXPECT_EQ(ads.showing(), DesktopAds::Kind::Interstitial);
  EXPECT_FLOAT_EQ(AudioListener::ducking(), 0.2f);

  const double gameTime = Time::time();
  const double realTime = Time::realtimeSinceStartup();
  Tap({540, 960});
  Seconds(0.5f);
  EXPECT_EQ(Time::time(), gameTime) << "game time stands still under the advert";
  EXPECT_GT(Time::realtimeSinceStartup(), realTime);
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the time scale is left alone";
  EXPECT_EQ(gameClicks, 0);
  // About 0.55 s have passed (one frame, two for the tap, then 30), and the 4.45 s left are
  // rounded up.
  EXPECT_EQ(TextAt("AdOverlay/Card/Art/Countdown"), "5");

  // Not skippable during its first two seconds.
  Tap(CentreOf("AdOverlay/Button_Skip"));
  EXPECT_TRUE(OverlayShown());
  EXPECT_EQ(TextAt("AdOverlay/Button_Skip/Caption"), "Skip in 2");
  // Together with the 35 frames so far, these 90 bring the advert to about 2.08 s, just past the
  // point where skipping opens.
  Seconds(1.5f);
  EXPECT_EQ(TextAt("AdOverlay/Button_Skip/Caption"), "Skip \u25B8");
  Tap(CentreOf("AdOverlay/Button_Skip"));
  EXPECT_EQ(heard.last(), "finish:video:Skipped");
  EXPECT_FALSE(ads.showing());
  EXPECT_FALSE(OverlayShown());
  EXPECT_FALSE(Time::suspended());
  EXPECT_FLOAT_EQ(AudioListener::ducking(), 1.0f);
  Seconds(0.5f);
  EXPECT_GT(Time::time(), gameTime + 0.4);
  Tap({540, 960});
  // Exactly one click: the presses made while the advert was up are not delivered afterwards.
  EXPECT_EQ(gameClicks, 1) << "presses reach the game again";
}

struct RunCase {
  // Also used as the test's name below, so it must be unique and hold only letters, digits and
  // underscores.
  const char* placement;
  float length;
};

class AdvertsRunToTheEnd : public AdsTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(AdvertsRunToTheEnd, AndCloseAsFinished) {
  DesktopAds& ads = InstallLoaded();
  ads.Show(GetParam().placement);
  // Checks 0.1 s either side of the end: a 5 s advert is still up at 4.9 s with the countdown
  // rounded up to 1, and gone at 5.1 s.
  Seconds(GetParam().length - 0.1f);
  EXPECT_TRUE(OverlayShown());
  EXPECT_EQ(TextAt("AdOverlay/Card/Art/Countdown"), "1");
  Seconds(0.2f);
  EXPECT_FALSE(OverlayShown());
  EXPECT_EQ(heard.last(), std::string("finish:") + GetParam().placement + ":Finished");
}

INSTANTIATE_TEST_SUITE_P(Kinds, AdvertsRunToTheEnd,
                         ::testing::Values(RunCase{"video", 5.0f}, RunCase{"rewardedVideo", 8.0f}),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                           return std::string(info.param.placement);
                         });

// A rewarded video's pictures are painted once it is ready (here in a run
// without worker threads, between frames): shown the moment it is ready,
// before they are done, or once they are, it shows every one of them.
class RewardedPicturesAhead : public AdsTest, public ::testing::WithParamInterface<int> {};

TEST_P(RewardedPicturesAhead, AreAllThereWhenItShows) {
  JobPool::SetThreadsForRun(0);
  Renderer renderer(540, 960);
  engine.AddSystem(&renderer);
  DesktopAds& ads = Install();
  ads.Initialize("1234567", false);
  for (int i = 0; i < 2 * kFramesPerSecond && !ads.IsReady("rewardedVideo"); ++i) engine.RunFrame();
  engine.RunFrame();  // told it is ready
  ASSERT_EQ(heard.last(), "ready:rewardedVideo");
  engine.RunFrames(GetParam());
  ads.Show("rewardedVideo");
  Seconds(1);
  for (const char* path : {"AdOverlay/Haze", "AdOverlay/Tag", "AdOverlay/Card/GlassLeft", "AdOverlay/Card/GlassMiddle",
                           "AdOverlay/Card/GlassRight", "AdOverlay/Card/Art/Glow", "AdOverlay/Card/Art/Ring0",
                           "AdOverlay/Card/Art/Dial", "AdOverlay/Button_Close"}) {
    SceneObject* object = engine.FindObjectByPath(path);
    ASSERT_NE(object, nullptr) << path;
    EXPECT_NE(object->GetComponent<Image>()->texture, nullptr) << path;
  }
  EXPECT_EQ(JobPool::ForRun().pendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(ShownAfterFrames, RewardedPicturesAhead, ::testing::Values(0, kFramesPerSecond));

TEST_F(AdsTest, ClosingARewardedVideoEarlyForfeitsIt) {
  DesktopAds& ads = InstallLoaded();
  ads.Show("rewardedVideo");
  engine.RunFrame();
  EXPECT_EQ(ads.showing(), DesktopAds::Kind::Rewarded);
  EXPECT_EQ(engine.FindObjectByPath("AdOverlay/Button_Skip"), nullptr);
  // Six of the eight seconds: even a late close counts as Skipped, not Finished.
  Seconds(6);
  Tap(CentreOf("AdOverlay/Button_Close"));
  EXPECT_EQ(heard.last(), "finish:rewardedVideo:Skipped");
  EXPECT_FALSE(OverlayShown());
}

// Each block installs a fresh network in place of the last one, but all share `heard`, so the
// blocks that read it clear it first.
TEST_F(AdsTest, FailureModes) {
  {
    DesktopAds& ads = Install({DesktopAds::Mode::Unsupported});
    EXPECT_FALSE(ads.IsSupported());
    ads.Initialize("1", false);
    EXPECT_FALSE(ads.IsInitialized());
    Seconds(2);
    EXPECT_FALSE(ads.IsReady());
  }
  {
    DesktopAds& ads = Install({DesktopAds::Mode::NeverReady});
    ads.Initialize("1", false);
    Seconds(5);
    EXPECT_FALSE(ads.IsReady());
    EXPECT_FALSE(ads.IsReady("rewardedVideo"));
  }
  {
    heard.heard.clear();
    DesktopAds& ads = Install({DesktopAds::Mode::FailAtShow});
    ads.Initialize("1", false);
    Seconds(1.1f);
    // The placement still claims to be ready, so in this mode the failure appears only once Show
    // is called.
    EXPECT_TRUE(ads.IsReady("rewardedVideo"));
    ads.Show("rewardedVideo");
    // Checked before a frame runs: the game is neither covered nor suspended, though the failure
    // is not heard until the next frame.
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(Time::suspended());
    engine.RunFrame();
    EXPECT_EQ(heard.last(), "finish:rewardedVideo:Failed");
  }
  {
    heard.heard.clear();
    DesktopAds& ads = Install({DesktopAds::Mode::ErrorWhilePending});
    ads.Initialize("1", false);
    Seconds(1.1f);
    ads.Show("rewardedVideo");
    // The error comes between 1.4 s and 1.6 s into the advert. It takes down the overlay and
    // resumes the game, and no finish line follows it here.
    Seconds(1.4f);
    EXPECT_TRUE(OverlayShown());
    EXPECT_TRUE(Time::suspended());
    Seconds(0.2f);
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(Time::suspended());
    EXPECT_EQ(heard.last(), "error");
  }
}

TEST_F(AdsTest, AShowThatCannotHappenEndsAsFailedInALaterFrame) {
  DesktopAds& ads = Install();
  ads.Initialize("1", false);
  ads.Show("rewardedVideo");  // still loading
  ads.Show("nowhere");
  EXPECT_TRUE(heard.heard.empty());
  engine.RunFrame();
  // Both failures arrive in the same frame, in the order of the Show calls, and the unknown
  // placement is treated like the unloaded one.
  EXPECT_EQ(heard.heard, (std::vector<std::string>{"finish:rewardedVideo:Failed", "finish:nowhere:Failed"}));
  EXPECT_FALSE(OverlayShown());
}

TEST_F(AdsTest, ModesByName) {
  EXPECT_EQ(DesktopAds::ParseMode("normal"), DesktopAds::Mode::Normal);
  EXPECT_EQ(DesktopAds::ParseMode("never-ready"), DesktopAds::Mode::NeverReady);
  EXPECT_EQ(DesktopAds::ParseMode("error-while-pending"), DesktopAds::Mode::ErrorWhilePending);
  // Names are matched by case, and an unknown one gives nullopt rather than a default mode.
  EXPECT_EQ(DesktopAds::ParseMode("Normal"), std::nullopt);
}

TEST(AdsShutdownTest, AnEngineEndingUnderAnAdvertGivesEverythingBack) {
  EngineContext run;  // the SDK outlasts the engine within its run
  auto sdk = std::make_unique<DesktopAds>();
  DesktopAds& ads = *sdk;
  InstallAds(std::move(sdk));
  Recorder heard;
  ads.AddListener(&heard);
  {
    Engine engine;
    AdsPump pump;
    engine.AddSystem(&pump);
    ads.Initialize("1", false);
    // 70 frames are about 1.17 s, enough for the placements to load.
    engine.RunFrames(70);
    ads.Show("video");
    // An ASSERT, because without an advert showing when the engine ends, the checks below would
    // prove nothing.
    ASSERT_TRUE(ads.showing());
  }
  EXPECT_FALSE(ads.showing());
  // No frame ran after Show, so its start notification was still waiting; it must be dropped with
  // the engine.
  EXPECT_EQ(ads.pendingNotifications(), 0u);
  EXPECT_FALSE(Time::suspended());
  EXPECT_FLOAT_EQ(AudioListener::ducking(), 1.0f);
  InstallAds(nullptr);
}

TEST(FakeAdsTest, AnswersAsTheTestSays) {
  FakeAds fake;
  Recorder heard;
  fake.AddListener(&heard);
  fake.ready["rewardedVideo"] = true;
  // The fake finishes inside Show itself, so the result can be checked without running a frame.
  fake.onShow = [&](const std::string& p) { fake.SendFinish(p, AdShowResult::Finished); };
  EXPECT_FALSE(fake.IsReady());
  EXPECT_TRUE(fake.IsReady("rewardedVideo"));
  fake.Show("rewardedVideo");
  EXPECT_EQ(heard.last(), "finish:rewardedVideo:Finished");
  fake.RemoveListener(&heard);
  fake.SendError("x");
  // Still one line: the error sent after RemoveListener was not heard.
  EXPECT_EQ(heard.heard.size(), 1u);
  EXPECT_EQ(fake.Shown(), std::vector<std::string>{"rewardedVideo"});
}

}  // namespace
}  // namespace engine
