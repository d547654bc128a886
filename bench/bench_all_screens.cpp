// Every screen's frames against the main menu's, and the peak memory of a
// run through all of them.
//
// The screen tour (bench/ScreenTour.h) presses its way through every screen
// of a headless run, every frame drawn. For each screen: its opening frame
// (the worst of the half second after the tap that opened it) and its
// steady frame (the average of the frames after), against the main menu's
// (the middle of its visits); the launch itself is bench_boot's figure. A fresh process makes the
// same tour and reports its peak resident set (getrusage's maxrss): what a
// screen makes must be let go or shared once it closes.
//
// Prints three figures: the slowest screen's steady frame over the main
// menu's (floor 1.5), the slowest opening frame over the main menu's (floor
// 1.5), and the tour's peak memory (floor 36 MB); and a line per screen.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BatchTiming.h"
#include "BenchFigure.h"
#include "ChildProcess.h"
#include "PeakMemory.h"
#include "ScreenTour.h"

namespace {

constexpr double kFloor = 1.5;

struct TourMemory {
  double peakMb = 0;
};

void BM_EveryScreenAgainstTheMainMenu(benchmark::State& state) {
  std::vector<bench::ScreenFrames> screens;
  for (auto _ : state) {
    bench::ScreenTour([&](const bench::ScreenFrames& frames) { screens.push_back(frames); }).Run();
  }
  // The main menu's frames: the middle of its visits (from the daily bonus, the
  // banner, the store and the shop). The launch is bench_boot's, not judged here.
  std::vector<double> menuOpenings, menuSteadies;
  for (const auto& s : screens) {
    if (s.screen.rfind("main menu", 0) == 0) {
      menuOpenings.push_back(s.Worst());
      menuSteadies.push_back(s.Average());
    }
  }
  if (menuOpenings.empty()) return state.SkipWithError("the tour has no main menu");
  const double menuSteady = bench::Median(menuSteadies), menuOpening = bench::Median(menuOpenings);
  const bench::ScreenFrames* slowest = nullptr;
  const bench::ScreenFrames* slowestOpening = nullptr;
  for (const auto& s : screens) {
    std::printf("screen %-24s opening %6.2f ms (worst frame)  steady %6.2f ms  (%.2f x, %.2f x the main menu's)\n",
                s.screen.c_str(), s.Worst(), s.Average(), s.Worst() / menuOpening, s.Average() / menuSteady);
    if (!slowest || s.Average() > slowest->Average()) slowest = &s;
    const bool launch = &s == &screens.front();
    if (!launch && (!slowestOpening || s.Worst() > slowestOpening->Worst())) slowestOpening = &s;
  }
  state.counters["menuSteadyMs"] = menuSteady;
  state.counters["menuOpeningMs"] = menuOpening;
  bench::ReportFigure("slowest screen's steady frame vs the main menu's", slowest->Average() / menuSteady, "x", kFloor,
                      bench::Detail("%s %.2f ms against %.2f ms", slowest->screen.c_str(), slowest->Average(),
                                    menuSteady));
  bench::ReportFigure("slowest screen's opening frame vs the main menu's", slowestOpening->Worst() / menuOpening, "x",
                      kFloor,
                      bench::Detail("%s %.2f ms against %.2f ms", slowestOpening->screen.c_str(),
                                    slowestOpening->Worst(), menuOpening));
  const TourMemory memory = bench::InChild<TourMemory>("tour");
  bench::ReportFigure("peak memory, every screen", memory.peakMb, "MB", bench::kPeakMemoryFloorMegabytes,
                      bench::Detail("maxrss of a new process through %zu screens", screens.size()));
}

BENCHMARK(BM_EveryScreenAgainstTheMainMenu)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  bench::AddJob<TourMemory>("tour", [](const bench::Arguments&) {
    bench::ScreenTour([](const bench::ScreenFrames&) {}).Run();
    return TourMemory{bench::PeakMegabytes()};
  });
  return bench::Main(argc, argv);
}
