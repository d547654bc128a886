// DailyBonusFixture: the game launched the way a player launches it - the
// real boot scene (sign-in, the daily check, the store wait) into the main
// menu - on a preference file that survives restarts, with the device clock
// frozen at a chosen moment and local time in a zone with summer time. The
// online clock is a real HTTP server on 127.0.0.1 whose replies each test picks.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/UiRect.h"
#include "engine/core/WallClock.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/platform/Ads.h"
#include "engine/platform/DesktopAds.h"
#include "engine/prefs/Prefs.h"
#include "game/economy/DailyManager.h"
#include "game/economy/DiamondManager.h"
#include "game/interface/DiamondCounter.h"
#include "game/flow/GameplayManager.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/DailyBonusWindow.h"
#include "game/screens/DiamondsCounterWindow.h"
#include "tests/support/LocalHttpServer.h"

namespace Quillon::Glidepuck::testing {

// Local time of the run, restored afterwards.
class TestTimeZone {
 public:
  explicit TestTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TestTimeZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

class DailyBonusFixture : public ::testing::Test {
 protected:
  using TimePoint = engine::WallClock::TimePoint;
  static constexpr int kFadeFrames = 20;

  DailyBonusFixture() : zone_("Europe/Berlin") {
    char pattern[] = "/tmp/glidepuck-daily-XXXXXX";
    dir_ = mkdtemp(pattern);
    SetDeviceClock("2026-06-10T12:00:00");
    auto& s = server.server();
    s.Get("/time", [this](const httplib::Request&, httplib::Response& r) {
      std::lock_guard<std::mutex> lock(replyMutex_);
      r.set_content(reply_, "application/json");
    });
    s.Get("/empty-object", [](const httplib::Request&, httplib::Response& r) { r.set_content("{}", "application/json"); });
    s.Get("/not-a-date", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(R"({"currentDateTime":"soon"})", "application/json");
    });
    s.Get("/text", [](const httplib::Request&, httplib::Response& r) { r.set_content("<html>hi</html>", "text/html"); });
    s.Get("/blank", [](const httplib::Request&, httplib::Response& r) { r.set_content("", "application/json"); });
    s.Get("/fail", [](const httplib::Request&, httplib::Response& r) {
      r.status = 500;
      r.set_content(R"({"currentDateTime":"2026-06-10T10:00Z"})", "application/json");
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& r) {
      std::string body = R"({"currentDateTime":"2026-06-10T10:00Z","pad":")" + std::string(70 * 1024, 'x') + "\"}";
      r.set_content(body, "application/json");
    });
    server.Start();
    SetOnlineNow("2026-06-10T10:00Z");
  }
  ~DailyBonusFixture() override {
    host.reset();
    engine::WallClock::SetOverride(std::nullopt);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // The device's local clock reads `localIso` from now on (in this run and the next launches).
  void SetDeviceClock(const std::string& localIso) {
    deviceClock_ = *engine::WallClock::ParseIso8601(localIso);
    engine::WallClock::SetOverride(deviceClock_);
  }
  // The online clock answers {"currentDateTime": `text`}.
  void SetOnlineNow(const std::string& text) {
    std::lock_guard<std::mutex> lock(replyMutex_);
    reply_ = R"({"$id":"1","currentDateTime":")" + text + R"(","utcOffset":"00:00:00"})";
  }
  // The local date `days` away from the device clock's today, as stored.
  std::string Day(int days) const {
    return engine::WallClock::FormatLocalDate(deviceClock_ + std::chrono::hours(24) * days);
  }

  // Starts the program on the preference file; `seed` writes to the store
  // before the boot. Returns once the main menu has faded in (false if the
  // game never got there within `limit` of real time).
  bool Launch(const GameOptions& options = {}, std::function<void()> seed = nullptr,
              std::chrono::milliseconds limit = std::chrono::milliseconds(20000)) {
    host.reset();
    engine::HostOptions hostOptions;
    hostOptions.prefsPath = dir_ + "/prefs.sqlite";
    hostOptions.render = false;
    host = std::make_unique<engine::Host>(hostOptions);
    engine::WallClock::SetOverride(deviceClock_);
    if (adsOptions) engine::InstallAds(std::make_unique<engine::DesktopAds>(*adsOptions));
    if (seed) seed();
    RegisterGameScenes(host->engine(), options);
    launchedAt = std::chrono::steady_clock::now();
    host->engine().LoadSceneNow(kBootSceneIndex);
    const auto end = launchedAt + limit;
    while (!InMainMenu()) {
      if (std::chrono::steady_clock::now() > end) return false;
      host->RunFrame();
      // The boot may wait on the network: no need to spin flat out meanwhile.
      if (!host->engine().FindFirst<GameplayManager>()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    bootTook = std::chrono::steady_clock::now() - launchedAt;
    Frames(kFadeFrames);
    return true;
  }
  // Seeds the stored streak: `daysCount` under "DaysCount", `last` under "LastGiftDateTime".
  static std::function<void()> Streak(int daysCount, std::optional<std::string> last) {
    return [daysCount, last] {
      engine::Prefs().SetInt(DailyManager::DaysCountKey, daysCount);
      if (last) engine::Prefs().SetString(DailyManager::LastGiftDateTimeKey, *last);
    };
  }
  static GameOptions Online(const std::string& url) {
    GameOptions options;
    options.onlineClockUrl = url;
    return options;
  }

  bool InMainMenu() {
    GameplayManager* gm = host->engine().FindFirst<GameplayManager>();
    return gm && gm->hudState == HudState::MainMenu;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) host->RunFrame();
  }
  void Tap(const std::string& path) {
    engine::SceneObject* target = host->engine().FindObjectByPath(path);
    ASSERT_NE(target, nullptr) << "no active object's path ends with " << path;
    engine::Vec2 point = target->GetComponent<engine::UiRect>()->center();
    engine::Input::Queue({engine::PointerEvent::Kind::Down, 9, point});
    Frames(1);
    engine::Input::Queue({engine::PointerEvent::Kind::Up, 9, point});
    Frames(1);
  }
  // From the press: the reward flies 1 s, then the counter counts up for at most 1.5 s.
  static constexpr int kLandAndCountFrames = 60 + 95;
  // Takes the offered reward and lets it land in the counter and the count climb.
  void TakeBonus() {
    Tap("DailyBonusWindow/Button_GetBonus");
    Frames(kLandAndCountFrames);
  }
  bool Shown(const std::string& path) { return host->engine().FindObjectByPath(path) != nullptr; }
  static engine::DesktopAds& Ads() { return dynamic_cast<engine::DesktopAds&>(engine::Ads()); }
  // Runs frames until `done` holds, at most `limit`; true if it held.
  template <class Pred>
  bool RunUntil(Pred done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) host->RunFrame();
    return done();
  }

  DailyBonusWindow& Window() { return *GameplayManager::Instance()->gameWindows.dailyBonusWindow; }
  DailyManager& Daily() { return *DailyManager::Instance(); }
  std::string DayText() { return Window().dayText->text; }
  std::string RewardText() { return Window().rewardText->text; }
  // What the balance counter on screen reads.
  std::string CounterText() {
    DiamondCounter& counter = *GameplayManager::Instance()->gameWindows.diamondsCounterWindow->diamondsCounter;
    return counter.gameObject().GetComponent<engine::TextLabel>()->text;
  }
  static int Stored(const char* key) { return engine::Prefs().GetInt(key, -1); }
  static std::string StoredText(const char* key) { return engine::Prefs().GetString(key, "<none>"); }

  TestTimeZone zone_;
  TimePoint deviceClock_;
  std::string dir_;
  std::mutex replyMutex_;
  std::string reply_;
  testsupport::LocalHttpServer server;
  // The desktop ad network of the next launches; none: its defaults.
  std::optional<engine::DesktopAds::Options> adsOptions;
  std::unique_ptr<engine::Host> host;
  std::chrono::steady_clock::time_point launchedAt;
  std::chrono::steady_clock::duration bootTook{};
};

}  // namespace Quillon::Glidepuck::testing
