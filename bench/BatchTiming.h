// BatchTiming: two sides of a comparison (the engine and a plain loop, the
// engine's physics and raw Box2D) timed in batches taken in turn, so both
// meet the same machine, in thread CPU time, so a batch preempted on a busy
// machine does not count the time it waited. The figure is the median of the
// batches' ratios; the totals give each side's time per unit.
#pragma once

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <vector>

namespace bench {

// Seconds of CPU time this thread has used.
inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The middle value (of a copy); 0 for none.
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

class TurnTimer {
 public:
  // Times one batch of `units` (frames, steps) on each side: `first()`, then `second()`.
  template <class First, class Second>
  void Batch(int64_t units, First&& first, Second&& second) {
    const double t0 = ThreadSeconds();
    first();
    const double t1 = ThreadSeconds();
    second();
    const double t2 = ThreadSeconds();
    firstSeconds_ += t1 - t0;
    secondSeconds_ += t2 - t1;
    if (t2 > t1) ratios_.push_back((t1 - t0) / (t2 - t1));
    units_ += units;
  }
  // Microseconds per unit of each side.
  double FirstMicros() const { return PerUnit(firstSeconds_) * 1e6; }
  double SecondMicros() const { return PerUnit(secondSeconds_) * 1e6; }
  // First over second: the median of the batches' ratios.
  double Ratio() const { return Median(ratios_); }
  int64_t units() const { return units_; }

 private:
  double PerUnit(double seconds) const { return units_ > 0 ? seconds / static_cast<double>(units_) : 0; }
  double firstSeconds_ = 0, secondSeconds_ = 0;
  std::vector<double> ratios_;
  int64_t units_ = 0;
};

}  // namespace bench
