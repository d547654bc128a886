/*
 * Gives the current moment, which a run may freeze or shift, and converts moments to and from
 * local dates and text. The setting lives in the engine context: Now reads it, while SetOverride
 * and StartAt change it and do nothing without a context. ParseIso8601 accepts a date with
 * optional time and zone, and ParseLocal reads back the fixed forms written by FormatLocal and
 * FormatLocalDate. Parsers return an empty optional for text they refuse.
 */
#include "engine/core/WallClock.h"

#include <cstdio>
#include <ctime>

#include "engine/core/EngineContext.h"

namespace engine {
namespace {
// The run's setting of the clock: a frozen moment, or how far a clock started
// with StartAt runs from the device's.
struct WallClockState {
  std::optional<WallClock::TimePoint> frozen;
  std::chrono::system_clock::duration offset{0};
};

// May give null, which Now treats as no setting at all.
WallClockState* Setting() { return EngineContext::PeekCurrent<WallClockState>(); }
WallClockState* SettingToChange() {
  EngineContext* context = EngineContext::Find();
  return context ? &context->Get<WallClockState>() : nullptr;
}

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as the end of the previous year, so a leap day falls last:
  // 2024-02-29 belongs to 2023 here.
  y -= m <= 2;
  // Rounds down for negative years as well: -1 gives era -1, where plain division would give 0 and
  // a negative year of era.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the year counted from 1 March: 1 March gives 0, and 1 April gives (153 + 2) / 5 = 31.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days, and the last constant shifts the count so that 1970-01-01
  // is 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, since it indexes the table.
int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Reads exactly `count` digits at `pos`.
bool Digits(const std::string& text, size_t& pos, size_t count, int& out) {
  // On failure both pos and out keep their values.
  if (pos + count > text.size()) return false;
  int value = 0;
  for (size_t i = 0; i < count; ++i) {
    char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  pos += count;
  return true;
}

bool Expect(const std::string& text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

std::tm LocalTm(WallClock::TimePoint moment) {
  std::time_t t = std::chrono::system_clock::to_time_t(moment);
  std::tm tm{};
  // Fills the caller's own tm, not a static one shared between calls.
  localtime_r(&t, &tm);
  return tm;
}
}  // namespace

WallClock::TimePoint WallClock::Now() {
  const WallClockState* setting = Setting();
  // A frozen moment wins over any offset.
  if (setting && setting->frozen) return *setting->frozen;
  return std::chrono::system_clock::now() + (setting ? setting->offset : std::chrono::system_clock::duration{0});
}

void WallClock::SetOverride(std::optional<TimePoint> moment) {
  if (WallClockState* setting = SettingToChange()) setting->frozen = moment;
}

void WallClock::StartAt(std::optional<TimePoint> moment) {
  if (WallClockState* setting = SettingToChange()) {
    // Stores the distance from the device's clock, so time runs on from the given moment; an empty
    // value returns to the device's time.
    setting->offset = moment ? *moment - std::chrono::system_clock::now() : std::chrono::system_clock::duration{0};
  }
}

// Numbers calendar days, not spans of 24 hours, so neighbouring local dates differ by one even
// when a clock change makes a day shorter or longer.
int64_t WallClock::LocalDayNumber(TimePoint moment) {
  std::tm tm = LocalTm(moment);
  return DaysFromCivil(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1), static_cast<unsigned>(tm.tm_mday));
}

std::optional<WallClock::TimePoint> WallClock::ParseIso8601(const std::string& text) {
  size_t pos = 0;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!Digits(text, pos, 4, y) || !Expect(text, pos, '-') || !Digits(text, pos, 2, mo) || !Expect(text, pos, '-') ||
      !Digits(text, pos, 2, d)) {
    return std::nullopt;
  }
  // The month is checked before DaysInMonth uses it as an index.
  if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo)) return std::nullopt;
  // The clock counts nanoseconds, about the years 1678 to 2262; a moment past
  // that (less a day for any offset) is no date it can hold.
  constexpr int64_t kMaxSeconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::duration::max()).count() - 86400;
  const int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
  // Compared in days, before the conversion to the clock's finer units could overflow.
  if (days > kMaxSeconds / 86400 || days < -kMaxSeconds / 86400) return std::nullopt;
  // A date alone is taken as local time, not UTC.
  if (pos == text.size()) return FromLocal(y, mo, d);
  if (text[pos] != 'T' && text[pos] != 't' && text[pos] != ' ') return std::nullopt;
  ++pos;
  if (!Digits(text, pos, 2, h) || !Expect(text, pos, ':') || !Digits(text, pos, 2, mi)) return std::nullopt;
  std::chrono::nanoseconds fraction{0};
  if (pos < text.size() && text[pos] == ':') {
    ++pos;
    if (!Digits(text, pos, 2, s)) return std::nullopt;
    if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
      ++pos;
      size_t start = pos;
      // The first digit counts 100,000,000 ns, so .25 adds 200,000,000 and 50,000,000. After nine
      // digits the scale is 0, and further digits are read but add nothing.
      int64_t scale = 100000000;
      while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        fraction += std::chrono::nanoseconds((text[pos] - '0') * scale);
        scale /= 10;
        ++pos;
      }
      // A point or comma needs at least one digit after it.
      if (pos == start) return std::nullopt;
    }
  }
  if (h > 23 || mi > 59 || s > 59) return std::nullopt;
  // Without a zone the time is local, and the fraction is added afterwards because FromLocal takes
  // whole seconds only.
  if (pos == text.size()) {
    auto local = FromLocal(y, mo, d, h, mi, s);
    if (!local) return std::nullopt;
    return *local + std::chrono::duration_cast<std::chrono::system_clock::duration>(fraction);
  }
  int offsetMinutes = 0;
  if (text[pos] == 'Z' || text[pos] == 'z') {
    ++pos;
  } else if (text[pos] == '+' || text[pos] == '-') {
    int sign = text[pos] == '-' ? -1 : 1;
    ++pos;
    int oh = 0, om = 0;
    if (!Digits(text, pos, 2, oh)) return std::nullopt;
    // The colon is optional, so +05:30 and +0530 both give 330 minutes.
    if (pos < text.size() && text[pos] == ':') ++pos;
    if (!Digits(text, pos, 2, om) || oh > 23 || om > 59) return std::nullopt;
    offsetMinutes = sign * (oh * 60 + om);
  } else {
    return std::nullopt;
  }
  // Nothing may follow the zone.
  if (pos != text.size()) return std::nullopt;
  // The offset is subtracted to reach UTC: 12:00+02:00 gives 43200 - 7200 = 36000 seconds into the
  // day. The device's time zone plays no part here.
  int64_t seconds = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 +
                    mi * 60 + s - static_cast<int64_t>(offsetMinutes) * 60;
  return TimePoint(std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::seconds(seconds) +
                                                                                     fraction));
}

std::string WallClock::FormatLocal(TimePoint moment) {
  std::tm tm = LocalTm(moment);
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return text;
}

// For a four-digit year the first ten characters are the date.
std::string WallClock::FormatLocalDate(TimePoint moment) { return FormatLocal(moment).substr(0, 10); }

std::optional<WallClock::TimePoint> WallClock::FromLocal(int year, int month, int day, int hour, int minute,
                                                         int second) {
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 60) {
    return std::nullopt;
  }
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // A negative value makes mktime work out whether daylight saving applies.
  tm.tm_isdst = -1;
  // Works on a copy because mktime rewrites its argument into a normalized date.
  std::tm check = tm;
  std::time_t t = std::mktime(&check);
  // A day that the month lacks is rolled over by mktime: 31 April becomes 1 May, so the day no
  // longer matches and the date is refused.
  if (t == static_cast<std::time_t>(-1) || check.tm_mday != day || check.tm_mon != month - 1) return std::nullopt;
  return std::chrono::system_clock::from_time_t(t);
}

std::optional<WallClock::TimePoint> WallClock::ParseLocal(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
  // Field widths are only upper limits, so %n must confirm that all 19 characters were consumed.
  // It does not add to the returned count of 6.
  if (text.size() == 19 && std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) == 6 &&
      used == 19) {
    return FromLocal(y, mo, d, h, mi, s);
  }
  if (text.size() == 10 && std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &used) == 3 && used == 10) {
    return FromLocal(y, mo, d);
  }
  return std::nullopt;
}

}  // namespace engine
