// WallClock: the device's date and time, and the game's text form of it.
//
// Dates are stored as ISO-8601 local time without a zone,
// "2026-12-23T09:41:07". The clock is settable per run (its setting lives in
// the engine context and goes with it): tests freeze it at a chosen moment
// (SetOverride); a run by hand starts it at a chosen moment from which it runs
// on in real time (StartAt, the program's --clock flag). Outside a context it
// reads the device's clock and setting it does nothing.
#pragma once

#include <chrono>
#include <cstdint>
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
  // Now() reads `moment` at once and runs on from it in real time; std::nullopt
  // goes back to the device's clock. A frozen override wins over this.
  static void StartAt(std::optional<TimePoint> moment);

  // Local date and time as "YYYY-MM-DDTHH:MM:SS".
  static std::string FormatLocal(TimePoint moment);
  // Local date only, "YYYY-MM-DD".
  static std::string FormatLocalDate(TimePoint moment);
  // Parses either form back (a date alone means its midnight); nullopt when
  // the text is not one of them.
  static std::optional<TimePoint> ParseLocal(const std::string& text);
  // An ISO-8601 date or date-time: "2026-03-14", "2026-03-14T09:30",
  // "2026-03-14T09:30:05.25", each with an optional zone ("Z", "+01:00",
  // "-0500"; a space may stand for the "T"). With a zone the moment is that
  // instant (so a universal time reads as the corresponding local time);
  // without one it is local time. nullopt for anything else or an impossible date.
  static std::optional<TimePoint> ParseIso8601(const std::string& text);
  // The local calendar day of `moment` as a count of days since 1970-01-01;
  // consecutive calendar days differ by exactly 1, whatever the clock change.
  static int64_t LocalDayNumber(TimePoint moment);
  // A local calendar moment as a time point; nullopt for an impossible date.
  static std::optional<TimePoint> FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
};

}  // namespace engine
