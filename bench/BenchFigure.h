// The one line every benchmark prints for each figure it is judged by, so that
// scripts/bench can gather them into one table:
//
//   figure <name>: <value> <unit> | floor <floor> <unit> | ratio <value/floor> | ok|OVER | <detail>
//
// The value is what the floor bounds: a plain measurement (seconds, MB, ms)
// or, for a figure compared against a comparator in the same run, that ratio
// itself (unit "x"). The ratio column is always value over floor, so at most
// 1.00 meets the floor. The detail names the raw measurements behind the
// value ("frame 4.10 ms, bare SDL 3.40 ms"). Call it once per figure, after
// the timed loop of a benchmark with a fixed iteration count, so it prints once.
#pragma once

#include <cstdio>
#include <string>

namespace bench {

// Prints the figure line on standard output and flushes it. unit: "s", "ms",
// "MB", "x", ...; floor: the largest value that meets the goal.
inline void ReportFigure(const std::string& name, double value, const std::string& unit, double floor,
                         const std::string& detail = {}) {
  const double ratio = floor > 0 ? value / floor : 0;
  std::printf("figure %s: %.4g %s | floor %.4g %s | ratio %.2f | %s | %s\n", name.c_str(), value, unit.c_str(),
              floor, unit.c_str(), ratio, value <= floor ? "ok" : "OVER", detail.c_str());
  std::fflush(stdout);
}

// printf-style text for the detail column.
template <typename... Args>
std::string Detail(const char* format, Args... args) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

}  // namespace bench
