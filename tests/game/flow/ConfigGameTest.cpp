// The boot scene's order: sign-in (asked once, first frame), then the daily
// online check, then the bounded wait for the store's purchase service, then
// the game scene; and the loading label's cycle. Each test builds a small boot
// scene and a stand-in game scene on an engine with the virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/FakeGameServices.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/PurchaseService.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/ConfigGame.h"

namespace Quillon::Glidepuck {
namespace {

using engine::FakeGameServices;
using engine::Time;

constexpr double kFrame = 1.0 / 60.0;

struct Event {
  std::string what;
  int64_t frame;
  double time;
};
using EventLog = std::vector<Event>;

// Stamps the event with the engine's current frame and time, so tests can compare both the order
// of the phases and the gaps between them.
void Note(EventLog& log, std::string what) { log.push_back({std::move(what), Time::frameCount(), Time::time()}); }

// A purchase service whose readiness the test sets; notes the first question.
class TestStore : public engine::PurchaseService {
 public:
  // Keeps references, not copies: when a test flips the flag, the next question sees it. The log
  // and the flag must therefore outlive the store.
  TestStore(EventLog& log, const bool& ready) : log_(log), ready_(ready) {}
  bool IsInitialized() const override {
    // The boot asks again while it waits, so only the first question is logged. The flag is
    // mutable because the question is a const method.
    if (!asked_) Note(log_, "store asked");
    asked_ = true;
    return ready_;
  }
  std::vector<engine::StoreProduct> Catalog() const override { return {}; }
  void SetListener(engine::PurchaseListener*) override {}
  void Purchase(const std::string&) override {}
  void Confirm(const std::string&) override {}
  size_t PendingCount() const override { return 0; }

 private:
  EventLog& log_;
  const bool& ready_;
  mutable bool asked_ = false;
};

// The boot with a daily check that lasts `checkFrames` frames: 0 a routine
// that ends as it starts (the daily manager's check without an online clock),
// -1 no routine at all.
class TestConfigGame : public ConfigGame {
 public:
  EventLog* log = nullptr;
  int checkFrames = -1;

 protected:
  engine::RoutineHandle StartDailyOnlineCheck() override {
    Note(*log, "check start");
    if (checkFrames < 0) {
      Note(*log, "check end");
      return {};
    }
    return StartRoutine(Check(log, checkFrames));
  }

 private:
  // Static, with the log passed in, so the coroutine keeps copies of its arguments in its own
  // frame and does not depend on the component's this pointer.
  static engine::Routine Check(EventLog* log, int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    Note(*log, "check end");
  }
};

// Marks the moment the game scene is built.
class GameSceneMarker : public engine::Component {};

class ConfigGameTest : public ::testing::Test {
 protected:
  ConfigGameTest() {
    auto fake = std::make_unique<FakeGameServices>();
    // The plain pointer is taken before ownership moves to the engine, so tests can still steer
    // the fake.
    services = fake.get();
    services->onCall = [this](const FakeGameServices::Call& call) {
      if (call.kind == FakeGameServices::Call::Kind::SignIn) Note(events, "sign-in");
    };
    engine::InstallGameServices(std::move(fake));
    engine::PurchaseService::SetFactory([this] { return std::make_unique<TestStore>(events, storeReady); });

    engine.RegisterScene(0, "Boot", [this](engine::Scene&) {
      engine::SceneObject& labelObject = engine::SceneObject::Create("LoadingLabel");
      label = &labelObject.AddComponent<engine::TextLabel>();
      engine::SceneObject& boot = engine::SceneObject::Create("Boot");
      config = &boot.AddComponent<TestConfigGame>();
      config->log = &events;
      config->loadingText = label.Get();
    });
    engine.RegisterScene(1, "Game", [this](engine::Scene&) {
      engine::SceneObject::Create("Game").AddComponent<GameSceneMarker>();
      Note(events, "game scene");
    });
    // Loading comes last, once the services, the store factory and both scenes are registered. It
    // builds the boot scene but runs no frame, so a test can still set up config and services
    // before sign-in is asked.
    engine.LoadSceneNow(0);
  }
  // The store refers to events and storeReady and the factory captures this fixture, so both are
  // removed here, before the members are destroyed.
  ~ConfigGameTest() override {
    engine::InstallGameServices(nullptr);
    engine::PurchaseService::DropInstance();
    engine::PurchaseService::SetFactory(nullptr);
  }

  bool GameSceneLoaded() { return engine.FindFirst<GameSceneMarker>() != nullptr; }
  // Runs frames until the game scene is loaded or `limit` frames have run.
  void RunUntilGameScene(int limit) {
    // The limit ends the loop when a boot hangs; callers then check GameSceneLoaded themselves.
    for (int i = 0; i < limit && !GameSceneLoaded(); ++i) engine.RunFrame();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Event& e : events) names.push_back(e.what);
    return names;
  }
  const Event& Find(const std::string& what) const {
    for (const Event& e : events) {
      if (e.what == what) return e;
    }
    // Static so that the returned reference stays valid. Its frame of -1 matches no real frame, so
    // a check on an absent event fails and does not crash.
    static const Event missing{"missing", -1, -1};
    return missing;
  }

  // Declared before the engine, and so destroyed after it, because the boot component holds a
  // pointer to this log.
  EventLog events;
  bool storeReady = false;
  FakeGameServices* services = nullptr;
  engine::Engine engine;
  engine::Ref<TestConfigGame> config;  // set by the boot scene's build
  engine::Ref<engine::TextLabel> label;
};

TEST_F(ConfigGameTest, EachPhaseWaitsForTheOneBefore) {
  // The answer is held back until AnswerHeldSignIns, so the 100 frames below show that the boot
  // really waits.
  services->signInAnswer = FakeGameServices::SignInAnswer::Later;
  config->checkFrames = 30;
  engine.RunFrames(100);
  EXPECT_EQ(Names(), std::vector<std::string>{"sign-in"}) << "moved on before sign-in ended";
  EXPECT_EQ(Find("sign-in").frame, 1);

  services->AnswerHeldSignIns();
  engine.RunFrames(40);  // the check runs its 30 frames; the store is not ready
  EXPECT_EQ(Names(), (std::vector<std::string>{"sign-in", "check start", "check end", "store asked"}));
  EXPECT_FALSE(GameSceneLoaded());

  storeReady = true;
  engine.RunFrame();
  EXPECT_TRUE(GameSceneLoaded()) << "a ready store lets the game scene load in the same frame";
  EXPECT_EQ(Names().back(), "game scene");
  EXPECT_EQ(services->Count(FakeGameServices::Call::Kind::SignIn), 1) << "sign-in is asked once";
}

TEST_F(ConfigGameTest, SignInIsSetUpAndAskedOnceInTheFirstFrame) {
  services->signInAnswer = FakeGameServices::SignInAnswer::Never;
  engine.RunFrames(600);
  using Kind = FakeGameServices::Call::Kind;
  std::vector<Kind> kinds;
  for (const auto& call : services->calls) kinds.push_back(call.kind);
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Initialize, Kind::SetDebugLogging, Kind::Activate, Kind::SignIn}));
  // Call 1 is SetDebugLogging in the order just checked.
  EXPECT_EQ(services->calls[1].value, 1.0) << "debug logging on";
  EXPECT_EQ(Find("sign-in").frame, 1);
  EXPECT_FALSE(GameSceneLoaded()) << "a sign-in that never ends holds the boot";
  EXPECT_EQ(ConfigGame::TargetFrameRate(), 60);
}

TEST_F(ConfigGameTest, AnImmediateAnswerAndAReadyStoreLoadRightAfterTheCheck) {
  struct Case {
    const char* name;
    bool succeeds;
    int checkFrames;
  };
  for (Case c : {Case{"signed in, no check routine", true, -1}, Case{"sign-in cancelled, no check routine", false, -1},
                 Case{"signed in, a check that ends as it starts", true, 0},
                 Case{"sign-in cancelled, a check that ends as it starts", false, 0}}) {
    SCOPED_TRACE(c.name);
    events.clear();
    engine::PurchaseService::DropInstance();
    engine.LoadSceneNow(0);
    config->checkFrames = c.checkFrames;
    services->signInAnswer = FakeGameServices::SignInAnswer::Now;
    services->signInSucceeds = c.succeeds;
    storeReady = true;
    RunUntilGameScene(10);
    ASSERT_TRUE(GameSceneLoaded());
    EXPECT_EQ(Names(), (std::vector<std::string>{"sign-in", "check start", "check end", "store asked", "game scene"}));
    EXPECT_EQ(Find("game scene").frame, Find("check end").frame);
  }
}

TEST_F(ConfigGameTest, AStoreThatNeverInitialisesIsGivenTimeoutOperationSeconds) {
  for (float timeout : {5.0f, 2.0f}) {
    SCOPED_TRACE(timeout);
    events.clear();
    engine::PurchaseService::DropInstance();
    // Reloading builds a new boot component and points config at it, so the timeout and check
    // length have to be set after this line.
    engine.LoadSceneNow(0);
    config->timeoutOperation = timeout;
    config->checkFrames = 45;
    services->signInAnswer = FakeGameServices::SignInAnswer::Now;
    // The longer case needs about 45 check frames plus 5 * 60 = 300 frames of waiting, well inside
    // the limit.
    RunUntilGameScene(1000);
    ASSERT_TRUE(GameSceneLoaded());
    double waited = Find("game scene").time - Find("check end").time;
    // The small margin below absorbs floating-point error; the two frames above allow for the
    // deadline being noticed on a frame boundary.
    EXPECT_GE(waited, timeout - 1e-6);
    EXPECT_LE(waited, timeout + 2 * kFrame);
  }
}

// The label's texts, frame by frame, as runs of the same text.
std::vector<std::pair<std::string, int>> Runs(const std::vector<std::string>& texts) {
  // Three texts "a", "a", "b" give the runs {"a", 2} and {"b", 1}. A text that comes back later
  // starts a new run, so repeated cycles stay visible.
  std::vector<std::pair<std::string, int>> runs;
  for (const std::string& t : texts) {
    if (runs.empty() || runs.back().first != t) {
      runs.push_back({t, 1});
    } else {
      ++runs.back().second;
    }
  }
  return runs;
}

TEST_F(ConfigGameTest, TheLabelCyclesASecondPerTextAndStopsOnThreeDotsAfterSignIn) {
  services->signInAnswer = FakeGameServices::SignInAnswer::Later;
  config->timeoutOperation = 60;  // keeps the boot scene up for the whole test
  std::vector<std::string> texts;
  for (int frame = 1; frame <= 600; ++frame) {
    engine.RunFrame();
    texts.push_back(label->text);
    if (frame == 200) services->AnswerHeldSignIns();  // in the second cycle's "Loading."
  }
  ASSERT_FALSE(GameSceneLoaded()) << "the store wait keeps the boot scene up";
  using Run = std::pair<std::string, int>;
  // Sign-in ends at frame 200, yet the cycle under way is finished: the last "Loading..." starts
  // at frame 301 and holds for the remaining 300 frames up to 600.
  EXPECT_EQ(Runs(texts), (std::vector<Run>{{"Loading.", 60},
                                           {"Loading..", 60},
                                           {"Loading...", 60},
                                           {"Loading.", 60},
                                           {"Loading..", 60},
                                           {"Loading...", 300}}));
}

TEST_F(ConfigGameTest, TheBootRunsWithoutALoadingLabel) {
  engine.LoadSceneNow(0);
  // Cleared after the scene is built but before its first frame, so the boot never runs with the
  // label.
  config->loadingText = nullptr;
  storeReady = true;
  RunUntilGameScene(10);
  EXPECT_TRUE(GameSceneLoaded());
}

}  // namespace
}  // namespace Quillon::Glidepuck
