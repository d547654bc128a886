// The daily bonus as a player meets it: launched through the real boot into
// the main menu on given days with a given stored streak, judged by the device
// clock or by an online clock on 127.0.0.1; taking the reward through the
// screen's buttons, restarts on the same and the next day.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "game/foundation/Vars.h"
#include "tests/game/economy/DailyBonusFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

using engine::LogLevel;

// The shipped table: 20, 30, 40, 50, 60, 80, 100 (seven days).
constexpr int kDays = 7;

struct StreakCase {
  std::string what;
  std::optional<int> daysCount;     // stored "DaysCount"; none: nothing stored
  std::optional<int> lastDaysAgo;   // stored "LastGiftDateTime" as the date this many days ago
  std::optional<std::string> lastText;  // or this text
  int deviceAhead = 0;              // days the device clock runs ahead of the true date
  bool offered;
  std::string day, reward;          // the screen's texts when offered
  int stateDay;                     // the 1-based day of the state line
};

TEST_F(DailyBonusFixture, TheDeviceClockJudgesTheStreakByCalendarDay) {
  const StreakCase cases[] = {
      {"first launch", std::nullopt, std::nullopt, std::nullopt, 0, true, "Day 1", "+20", 1},
      {"yesterday on day 3", 3, 1, std::nullopt, 0, true, "Day 4", "+50", 4},
      {"already taken today", 3, 0, std::nullopt, 0, false, "", "", 4},
      {"two days ago on day 4", 4, 2, std::nullopt, 0, true, "Day 1", "+20", 1},
      {"yesterday on the last day", 6, 1, std::nullopt, 0, true, "Day 7", "+100", 7},
      // The stored day is read into the table, as its reward is.
      {"a stored day past the table", 11, 1, std::nullopt, 0, true, "Day 7", "+100", 7},
      {"a stored day at the integer's end", 2147483647, 1, std::nullopt, 0, true, "Day 7", "+100", 7},
      {"a stored day below 0", -5, 1, std::nullopt, 0, true, "Day 1", "+20", 1},
      // The clock put back (or corrected after running ahead): nothing on that day.
      {"a date in the future", 2, -1, std::nullopt, 0, false, "", "", 3},
      {"a date text that does not read", 2, std::nullopt, "Saturday, 14 March 2026", 0, true, "Day 1", "+20", 1},
      {"taken today, device clock a day ahead", 2, 0, std::nullopt, 1, true, "Day 3", "+40", 3},
  };
  for (const StreakCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetDeviceClock("2026-06-10T12:00:00");
    std::optional<std::string> last = c.lastText;
    if (c.lastDaysAgo) last = Day(-*c.lastDaysAgo);
    std::filesystem::remove(dir_ + "/prefs.sqlite");
    if (c.deviceAhead) SetDeviceClock("2026-06-1" + std::to_string(c.deviceAhead) + "T12:00:00");
    auto seed = [&] {
      if (c.daysCount) engine::Prefs().SetInt(DailyManager::DaysCountKey, *c.daysCount);
      if (last) engine::Prefs().SetString(DailyManager::LastGiftDateTimeKey, *last);
    };
    ASSERT_TRUE(Launch({}, seed));
    EXPECT_EQ(Window().IsOpened(), c.offered);
    EXPECT_EQ(Shown("DailyBonusWindow/Button_GetBonus"), c.offered);
    EXPECT_EQ(Daily().CanUserGetGift(), c.offered);
    EXPECT_EQ(Daily().CurrentRewardDay() + 1, c.stateDay);
    if (c.offered) {
      EXPECT_EQ(DayText(), c.day);
      EXPECT_EQ(RewardText(), c.reward);
      EXPECT_TRUE(Shown("DailyBonusWindow/Button_WatchAdGetBonus"));
    }
    // Judging alone never writes the streak: only a claim does.
    EXPECT_EQ(Stored(DailyManager::DaysCountKey), c.daysCount.value_or(-1));
  }
}

TEST_F(DailyBonusFixture, WhileOfferedTheMenuBeneathTakesNoTap) {
  ASSERT_TRUE(Launch());
  ASSERT_TRUE(Window().IsOpened());
  const int music = Stored(Vars::MUSIC_ON), sound = Stored(Vars::SOUND_ON), vibration = Stored(Vars::VIBRO_ON);
  // Menu controls under the bonus's panel, clear of its own buttons.
  for (const char* beneath : {"MainMenuWindow/Button_Play", "MainMenuWindow/Music_SFXToggle",
                              "MainMenuWindow/Sound_SFXToggle", "MainMenuWindow/Vibro_Toggle"}) {
    SCOPED_TRACE(beneath);
    Tap(beneath);
    Frames(30);
    EXPECT_EQ(GameplayManager::Instance()->hudState, HudState::MainMenu);
    EXPECT_TRUE(Window().IsOpened());
    EXPECT_TRUE(Shown("DailyBonusWindow/Button_GetBonus"));
    EXPECT_EQ(Stored(Vars::MUSIC_ON), music);
    EXPECT_EQ(Stored(Vars::SOUND_ON), sound);
    EXPECT_EQ(Stored(Vars::VIBRO_ON), vibration);
  }
}

TEST_F(DailyBonusFixture, AStoredDateThatDoesNotReadIsQuotedShortOnOneLine) {
  engine::LogCapture log;
  ASSERT_TRUE(Launch({}, Streak(2, "2026-06-09\n\x1b[2J" + std::string(100000, '9'))));
  EXPECT_EQ(DayText(), "Day 1");
  const std::string line = "The stored daily bonus date \"2026-06-09\\x0a\\x1b[2J" + std::string(25, '9') +
                           "...\" cannot be read; it counts as never taken.";
  EXPECT_EQ(log.Count(LogLevel::Warning, line), 1);
}

TEST_F(DailyBonusFixture, TakingFliesTheRewardIntoTheCounterAndStoresTheClaimAtOnce) {
  ASSERT_TRUE(Launch({}, [this] {
    engine::Prefs().SetInt(DiamondManager::DiamondKey, 75);
    Streak(3, Day(-1))();
  }));
  EXPECT_EQ(DayText(), "Day 4");
  EXPECT_EQ(CounterText(), "75");
  Tap("DailyBonusWindow/Button_GetBonus");
  // In flight: no buttons but, in their place, that it is collected; the
  // reward still on offer, nothing credited yet.
  EXPECT_FALSE(Shown("DailyBonusWindow/Button_GetBonus"));
  EXPECT_FALSE(Shown("DailyBonusWindow/Button_WatchAdGetBonus"));
  EXPECT_TRUE(Shown("DailyBonusWindow/Collected"));
  EXPECT_TRUE(Daily().CanUserGetGift());
  EXPECT_EQ(CounterText(), "75");
  Frames(30);
  EXPECT_EQ(CounterText(), "75");
  // Arriving: the "+50" has dwindled into the counter's gem, inside the pill and beside the count, not over it.
  Frames(26);
  engine::SceneObject* item = host->engine().FindObjectByPath("Effects/FlyingReward(Clone)");
  ASSERT_NE(item, nullptr);
  const engine::Rect flying = item->GetComponent<engine::UiRect>()->canvasRect();
  const DiamondsCounterWindow& counter = *GameplayManager::Instance()->gameWindows.diamondsCounterWindow;
  const engine::Rect pill = counter.pill->canvasRect();
  const engine::Rect count = counter.diamondsCounter->gameObject().GetComponent<engine::UiRect>()->canvasRect();
  EXPECT_LE(flying.height, pill.height);
  EXPECT_GT(flying.y, pill.y);
  EXPECT_LT(flying.y + flying.height, pill.y + pill.height);
  EXPECT_GT(flying.x, pill.x);
  EXPECT_LT(flying.Center().x, count.x) << "beside the count";
  Frames(14);
  // Landed: stored with the claim at once, and the count climbs beside the gem to the new balance.
  EXPECT_EQ(Stored(DiamondManager::DiamondKey), 125);
  Frames(40);
  const int climbing = std::stoi(CounterText());
  EXPECT_GT(climbing, 75);
  EXPECT_LT(climbing, 125);
  Frames(60);
  EXPECT_EQ(CounterText(), "125");
  EXPECT_EQ(Stored(DailyManager::DaysCountKey), 4);
  EXPECT_EQ(StoredText(DailyManager::LastGiftDateTimeKey), "2026-06-10");
  EXPECT_EQ(Stored(DailyManager::PlayerTakeDaikyKey), 1);
  EXPECT_FALSE(Daily().CanUserGetGift());
  EXPECT_FALSE(Window().IsOpened());

  // A restart the same day offers nothing; the next day offers day 5.
  ASSERT_TRUE(Launch());
  EXPECT_FALSE(Window().IsOpened());
  EXPECT_EQ(CounterText(), "125");
  SetDeviceClock("2026-06-11T08:00:00");
  ASSERT_TRUE(Launch());
  EXPECT_TRUE(Window().IsOpened());
  EXPECT_EQ(DayText(), "Day 5");
  EXPECT_EQ(RewardText(), "+60");
}

TEST_F(DailyBonusFixture, MovingTheClockBackAndForthWinsNoMoreThanMovingItForward) {
  ASSERT_TRUE(Launch({}, Streak(1, Day(-1))));
  TakeBonus();
  // A day ahead offers the next day, as a clock moved forward always can.
  SetDeviceClock("2026-06-11T12:00:00");
  ASSERT_TRUE(Launch());
  ASSERT_EQ(DayText(), "Day 3");
  TakeBonus();
  ASSERT_EQ(CounterText(), "70");
  // Back to 10 June: nothing. Forward again, the day after that "correction": one more, once.
  SetDeviceClock("2026-06-10T12:00:00");
  ASSERT_TRUE(Launch());
  EXPECT_FALSE(Window().IsOpened()) << "a claim dated tomorrow offers nothing today";
  SetDeviceClock("2026-06-11T12:00:00");
  ASSERT_TRUE(Launch());
  ASSERT_TRUE(Window().IsOpened());
  EXPECT_EQ(DayText(), "Day 4");
  TakeBonus();
  for (int round = 0; round < 3; ++round) {
    for (const char* clock : {"2026-06-10T12:00:00", "2026-06-11T12:00:00", "2026-06-09T12:00:00"}) {
      SCOPED_TRACE(clock);
      SetDeviceClock(clock);
      ASSERT_TRUE(Launch());
      EXPECT_FALSE(Window().IsOpened());
    }
  }
  EXPECT_EQ(CounterText(), "120");
  SetDeviceClock("2026-06-12T12:00:00");
  ASSERT_TRUE(Launch());
  EXPECT_EQ(DayText(), "Day 5");
}

TEST_F(DailyBonusFixture, AClockThatRanAheadOffersTheStreakTheDayAfterItIsCorrected) {
  for (int ahead : {1, 3}) {
    SCOPED_TRACE(std::to_string(ahead) + " days ahead");
    std::filesystem::remove(dir_ + "/prefs.sqlite");
    SetDeviceClock("2026-06-1" + std::to_string(ahead) + "T12:00:00");
    ASSERT_TRUE(Launch({}, Streak(2, Day(-1))));
    TakeBonus();
    // Corrected on the true date, 10 June: taken "today" already; the next day goes on with the streak.
    SetDeviceClock("2026-06-10T20:00:00");
    ASSERT_TRUE(Launch());
    EXPECT_FALSE(Window().IsOpened());
    SetDeviceClock("2026-06-11T08:00:00");
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(Window().IsOpened());
    EXPECT_EQ(DayText(), "Day 4");
    TakeBonus();
    SetDeviceClock("2026-06-12T08:00:00");
    ASSERT_TRUE(Launch());
    EXPECT_EQ(DayText(), "Day 5");
  }
}

TEST_F(DailyBonusFixture, TheLastDayRepeatsWhileTheStreakLasts) {
  ASSERT_TRUE(Launch({}, Streak(kDays - 1, Day(-1))));
  EXPECT_EQ(DayText(), "Day 7");
  Tap("DailyBonusWindow/Button_GetBonus");
  Frames(70);
  EXPECT_EQ(Stored(DailyManager::DaysCountKey), kDays - 1);
  SetDeviceClock("2026-06-11T12:00:00");
  ASSERT_TRUE(Launch());
  EXPECT_EQ(DayText(), "Day 7");
  EXPECT_EQ(RewardText(), "+100");
  EXPECT_EQ(CounterText(), "100");
}

TEST_F(DailyBonusFixture, TheOnlineClockDecidesAgainstAWrongDeviceClock) {
  // The device runs a day ahead; the online clock says it is 10 June (12:00 local).
  SetDeviceClock("2026-06-11T12:00:00");
  ASSERT_TRUE(Launch(Online(server.Url("/time")), Streak(2, "2026-06-10")));
  EXPECT_FALSE(Window().IsOpened()) << "taken today by the online clock's date";

  // Taken yesterday by the online date: day 3, although by the device it would be two days ago.
  std::filesystem::remove(dir_ + "/prefs.sqlite");
  ASSERT_TRUE(Launch(Online(server.Url("/time")), Streak(2, "2026-06-09")));
  EXPECT_EQ(DayText(), "Day 3");
  Tap("DailyBonusWindow/Button_GetBonus");
  Frames(70);
  // The claim is dated by the clock that judged it, so the next day is judged like with like.
  EXPECT_EQ(StoredText(DailyManager::LastGiftDateTimeKey), "2026-06-10");
  SetDeviceClock("2026-06-12T12:00:00");
  SetOnlineNow("2026-06-11T10:00:00Z");
  ASSERT_TRUE(Launch(Online(server.Url("/time"))));
  EXPECT_EQ(DayText(), "Day 4");

  // Without the online check the device clock a day ahead offers another reward.
  ASSERT_TRUE(Launch({}, Streak(3, "2026-06-11")));
  EXPECT_EQ(DayText(), "Day 4");
}

TEST_F(DailyBonusFixture, FirstLaunchWithTheOnlineClockOffersDayOne) {
  engine::LogCapture log;
  ASSERT_TRUE(Launch(Online(server.Url("/time"))));
  EXPECT_TRUE(Window().IsOpened());
  EXPECT_EQ(DayText(), "Day 1");
  EXPECT_EQ(RewardText(), "+20");
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

struct FailureCase {
  std::string what;
  std::string path;       // on the test server; "refused" / "silent": the sockets below
  bool internetOff;       // the warning "Internet is off" (and day 1 in memory)
  bool errorLogged;
};

TEST_F(DailyBonusFixture, AnOnlineClockThatGivesNoDateOffersNothingAndKeepsTheStreak) {
  testsupport::RefusingPort refused;
  const FailureCase cases[] = {
      {"reply {}", "/empty-object", true, false},
      {"a text that is not a date", "/not-a-date", true, false},
      {"a body that is not JSON", "/text", false, true},
      {"an empty body", "/blank", false, false},
      {"HTTP 500", "/fail", false, false},
      {"a body over the cap", "/big", false, false},
      {"connection refused", "refused", false, false},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir_ + "/prefs.sqlite");
    engine::LogCapture log;
    std::string url = c.path == "refused" ? refused.Url("/time") : server.Url(c.path);
    ASSERT_TRUE(Launch(Online(url), Streak(3, Day(-1))));
    EXPECT_FALSE(Window().IsOpened());
    EXPECT_FALSE(Daily().CanUserGetGift());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Internet is off"), c.internetOff ? 1 : 0);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), c.errorLogged ? 1 : 0);
    // Day 1 in memory only after an unreadable date; otherwise the streak as stored.
    EXPECT_EQ(Daily().CurrentRewardDay(), c.internetOff ? 0 : 3);
    EXPECT_EQ(Stored(DailyManager::DaysCountKey), 3);
    EXPECT_EQ(StoredText(DailyManager::LastGiftDateTimeKey), Day(-1));
  }
}

TEST_F(DailyBonusFixture, AClockThatAcceptsAndNeverAnswersHoldsTheBootNoLongerThanItsTimeout) {
  testsupport::SilentListener silent;
  ASSERT_TRUE(Launch(Online(silent.Url("/api/json/utc/now")), Streak(3, Day(-1)), std::chrono::seconds(15)));
  const auto limit = std::chrono::duration<double>(DailyManager::kOnlineTimeoutSeconds + 1.0);
  EXPECT_LT(bootTook, limit);
  EXPECT_GT(bootTook, std::chrono::duration<double>(DailyManager::kOnlineTimeoutSeconds - 0.5));
  EXPECT_FALSE(Window().IsOpened());
  EXPECT_EQ(Daily().CurrentRewardDay(), 3);
  EXPECT_EQ(host->http().activeCount(), 0u) << "the request is released once the check ends";
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing

namespace Quillon::Glidepuck::testing {
namespace {

class DailyBonusVideoTest : public DailyBonusFixture {
 protected:
  // Day 4 (+50) offered on a balance of 75, with a rewarded video loaded.
  void LaunchWithVideo() {
    ASSERT_TRUE(Launch({}, [this] {
      engine::Prefs().SetInt(DiamondManager::DiamondKey, 75);
      Streak(3, Day(-1))();
    }));
    ASSERT_EQ(RewardText(), "+50");
    ASSERT_TRUE(RunUntil([] { return Ads().IsReady("rewardedVideo"); }, 240)) << "no video loaded";
  }
  static constexpr int kVideoFrames = 480;  // the desktop video lasts 8 s
  static constexpr int kFlightFrames = kLandAndCountFrames;  // the reward flies 1 s, the count climbs 1.5 s
};

TEST_F(DailyBonusVideoTest, AVideoWatchedToTheEndPaysTwiceOnceAndMovesTheStreakOneDay) {
  LaunchWithVideo();
  Tap("DailyBonusWindow/Button_WatchAdGetBonus");
  ASSERT_EQ(Ads().showing(), engine::DesktopAds::Kind::Rewarded);
  EXPECT_TRUE(Window().IsOpened());
  ASSERT_TRUE(RunUntil([] { return !Ads().showing(); }, kVideoFrames + 60));
  // Doubled on the screen, the buttons gone, the reward in flight.
  EXPECT_EQ(RewardText(), "+100");
  EXPECT_FALSE(Shown("DailyBonusWindow/Button_GetBonus"));
  EXPECT_FALSE(Shown("DailyBonusWindow/Button_WatchAdGetBonus"));
  Frames(kFlightFrames);
  EXPECT_EQ(CounterText(), "175");
  EXPECT_EQ(Stored(DiamondManager::DiamondKey), 175);
  EXPECT_EQ(Stored(DailyManager::DaysCountKey), 4);
  EXPECT_FALSE(Window().IsOpened());
  Frames(120);
  EXPECT_EQ(Stored(DiamondManager::DiamondKey), 175) << "paid once";
}

TEST_F(DailyBonusVideoTest, AVideoClosedEarlyPaysThePlainReward) {
  LaunchWithVideo();
  Tap("DailyBonusWindow/Button_WatchAdGetBonus");
  Frames(120);
  Tap("AdOverlay/Button_Close");
  EXPECT_FALSE(Ads().showing());
  Frames(5);
  EXPECT_EQ(RewardText(), "+50");
  EXPECT_FALSE(Shown("DailyBonusWindow/Button_GetBonus"));
  Frames(kFlightFrames);
  EXPECT_EQ(CounterText(), "125");
  EXPECT_EQ(Stored(DiamondManager::DiamondKey), 125);
  EXPECT_EQ(Stored(DailyManager::DaysCountKey), 4);
}

TEST_F(DailyBonusVideoTest, WithNoVideoTheScreenStaysAsItWas) {
  engine::DesktopAds::Options never;
  never.mode = engine::DesktopAds::Mode::NeverReady;
  adsOptions = never;
  ASSERT_TRUE(Launch({}, Streak(3, Day(-1))));
  Frames(120);
  Tap("DailyBonusWindow/Button_WatchAdGetBonus");
  Frames(kFlightFrames);
  EXPECT_FALSE(Ads().showing());
  EXPECT_TRUE(Window().IsOpened());
  EXPECT_TRUE(Shown("DailyBonusWindow/Button_GetBonus"));
  EXPECT_TRUE(Shown("DailyBonusWindow/Button_WatchAdGetBonus"));
  EXPECT_EQ(RewardText(), "+50");
  EXPECT_TRUE(Daily().CanUserGetGift());
  EXPECT_EQ(Stored(DailyManager::DaysCountKey), 3);
  // Taking it still works.
  Tap("DailyBonusWindow/Button_GetBonus");
  Frames(kFlightFrames);
  EXPECT_EQ(CounterText(), "50");
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
