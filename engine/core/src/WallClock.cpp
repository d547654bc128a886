#include "engine/core/WallClock.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {
std::optional<WallClock::TimePoint>& Override() {
  static std::optional<WallClock::TimePoint> moment;
  return moment;
}

std::tm LocalTm(WallClock::TimePoint moment) {
  std::time_t t = std::chrono::system_clock::to_time_t(moment);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}
}  // namespace

WallClock::TimePoint WallClock::Now() { return Override() ? *Override() : std::chrono::system_clock::now(); }

void WallClock::SetOverride(std::optional<TimePoint> moment) { Override() = moment; }

std::string WallClock::FormatLocal(TimePoint moment) {
  std::tm tm = LocalTm(moment);
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return text;
}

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
  tm.tm_isdst = -1;
  std::tm check = tm;
  std::time_t t = std::mktime(&check);
  if (t == static_cast<std::time_t>(-1) || check.tm_mday != day || check.tm_mon != month - 1) return std::nullopt;
  return std::chrono::system_clock::from_time_t(t);
}

std::optional<WallClock::TimePoint> WallClock::ParseLocal(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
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
