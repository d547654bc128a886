// The wall clock: reading ISO-8601 texts (with and without a zone), calendar
// day numbers across a clock change, and the two ways of setting it.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/EngineContext.h"
#include "engine/core/WallClock.h"
#include "tests/support/ScopedEnv.h"

namespace {

using engine::WallClock;
using std::chrono::hours;
using std::chrono::seconds;

// Local time of the test: a zone with a summer time, so day numbers meet a 23-hour day.
class WallClockTest : public ::testing::Test {
 protected:
  WallClockTest() : zone_("TZ", "Europe/Berlin") { tzset(); }
  ~WallClockTest() override {
    WallClock::SetOverride(std::nullopt);
    WallClock::StartAt(std::nullopt);
    tzset();
  }
  testsupport::ScopedEnv zone_;
  // The clock's setting belongs to a run.
  engine::EngineContext context_;
};

struct IsoCase {
  std::string text;
  std::optional<std::string> local;  // the moment in local "YYYY-MM-DDTHH:MM:SS"; none: refused
};

TEST_F(WallClockTest, Iso8601TextsReadAsTheirMomentInLocalTime) {
  const IsoCase cases[] = {
      {"2026-03-14", "2026-03-14T00:00:00"},
      {"2026-03-14T09:30", "2026-03-14T09:30:00"},
      {"2026-03-14T09:30:05", "2026-03-14T09:30:05"},
      {"2026-03-14 09:30:05.123", "2026-03-14T09:30:05"},
      // Universal time is taken as the corresponding local time (UTC+1 in winter, +2 in summer).
      {"2026-03-14T09:30Z", "2026-03-14T10:30:00"},
      {"2026-07-01T23:30:00Z", "2026-07-02T01:30:00"},
      {"2026-12-31T23:59:59.9999999Z", "2027-01-01T00:59:59"},
      {"2026-03-14T09:30:00+05:30", "2026-03-14T05:00:00"},
      {"2026-03-14T09:30:00-0500", "2026-03-14T15:30:00"},
      {"2024-02-29", "2024-02-29T00:00:00"},
      {"2026-02-29", std::nullopt},
      {"2026-13-01", std::nullopt},
      {"2026-04-31T10:00", std::nullopt},
      {"2026-03-14T24:00", std::nullopt},
      {"2026-03-14T09:30:00+25:00", std::nullopt},
      {"2026-03-14T09:30Zulu", std::nullopt},
      {"2026-03-14T", std::nullopt},
      // Past what the clock can hold (about 1678 to 2262).
      {"4022-12-25T01:20Z", std::nullopt},
      {"1500-01-01", std::nullopt},
      {"2200-01-01", "2200-01-01T00:00:00"},
      {"14/03/2026", std::nullopt},
      {"Saturday, 14 March 2026", std::nullopt},
      {"", std::nullopt},
  };
  for (const IsoCase& c : cases) {
    SCOPED_TRACE(c.text);
    auto moment = WallClock::ParseIso8601(c.text);
    ASSERT_EQ(moment.has_value(), c.local.has_value());
    if (moment) {
      EXPECT_EQ(WallClock::FormatLocal(*moment), *c.local);
    }
  }
}

TEST_F(WallClockTest, ConsecutiveCalendarDaysDifferByOneAlsoAcrossAClockChange) {
  // 29 March 2026 has 23 hours in Berlin; 25 October 2026 has 25.
  auto before = *WallClock::ParseIso8601("2026-03-28T23:30");
  auto shortDayLate = *WallClock::ParseIso8601("2026-03-29T23:30");
  auto nextMorning = *WallClock::ParseIso8601("2026-03-30T00:10");
  EXPECT_EQ(WallClock::LocalDayNumber(shortDayLate) - WallClock::LocalDayNumber(before), 1);
  EXPECT_EQ(WallClock::LocalDayNumber(nextMorning) - WallClock::LocalDayNumber(shortDayLate), 1);
  auto longDay = *WallClock::ParseIso8601("2026-10-25T00:30");
  EXPECT_EQ(WallClock::LocalDayNumber(longDay + hours(24)) - WallClock::LocalDayNumber(longDay), 0)
      << "24 hours after 00:30 on a 25-hour day is still that day";
  EXPECT_EQ(WallClock::LocalDayNumber(*WallClock::ParseIso8601("1970-01-01")), 0);
}

TEST_F(WallClockTest, AFrozenClockStandsAndAStartedClockRunsOn) {
  auto moment = *WallClock::ParseIso8601("2030-05-06T07:08:09");
  WallClock::SetOverride(moment);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(WallClock::Now(), moment);
  WallClock::SetOverride(std::nullopt);

  WallClock::StartAt(moment);
  auto first = WallClock::Now();
  EXPECT_LT(first - moment, seconds(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_GT(WallClock::Now(), first);
  WallClock::StartAt(std::nullopt);
  EXPECT_LT(std::chrono::abs(WallClock::Now() - std::chrono::system_clock::now()), seconds(1));
}

TEST(WallClockRun, TheSettingGoesWithItsRun) {
  auto moment = *WallClock::ParseIso8601("2030-05-06T07:08:09");
  {
    engine::EngineContext run;
    WallClock::SetOverride(moment);
    EXPECT_EQ(WallClock::Now(), moment);
  }
  engine::EngineContext next;
  EXPECT_LT(std::chrono::abs(WallClock::Now() - std::chrono::system_clock::now()), seconds(1));
}

}  // namespace
