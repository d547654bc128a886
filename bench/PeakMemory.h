// PeakMemory: the process's peak resident set (getrusage's maxrss), and the
// floor every peak-memory figure is judged against.
#pragma once

#include <sys/resource.h>

namespace bench {

inline constexpr double kPeakMemoryFloorMegabytes = 36;

// The highest resident set of this process so far, in MB.
inline double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace bench
