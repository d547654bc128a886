// WallClock: the device's date and time, and the game's text form of it.
//
// Dates are stored as ISO-8601 local time without a zone,
// "2026-12-23T09:41:07". Tests (and the debug overlay) can set the clock to a
// chosen moment or shift it.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace engine {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // Now, as the device (or the override) says.
  static TimePoint Now();
  // Replaces Now() with `moment` until cleared with std::nullopt.
  static void SetOverride(std::optional<TimePoint> moment);

  // Local date and time as "YYYY-MM-DDTHH:MM:SS".
  static std::string FormatLocal(TimePoint moment);
  // Local date only, "YYYY-MM-DD".
  static std::string FormatLocalDate(TimePoint moment);
  // Parses either form back (a date alone means its midnight); nullopt when
  // the text is not one of them.
  static std::optional<TimePoint> ParseLocal(const std::string& text);
  // A local calendar moment as a time point; nullopt for an impossible date.
  static std::optional<TimePoint> FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
};

}  // namespace engine
