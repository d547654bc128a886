// A minute of play in a window, paced as the program paces it: how even the
// frames are. The game starts as the program starts it (bench/ColdStart.h,
// real preference file, a window under the display in DISPLAY - scripts/bench
// starts Xvfb when there is none), goes to a match against the easy computer
// and plays a minute of wall time with a finger sweeping the bottom striker;
// every frame is RunFrame then PaceFrame at the game's frame rate, and the
// time from one frame's start to the next's is taken.
//
// Prints two figures: the longest frame over the period (floor 2) and the
// share of frames longer than 1.1 periods (floor 1 %), with the five longest
// frames, when in the minute each came, and where its time went
// (engine::FrameSplit): SDL's events, the update, the draws, the present, the
// pacer's wait against the wait it meant, the processor time the thread had,
// and how often it was preempted or gave the processor up to wait. A line per
// long frame (over 1.5 periods) goes to stderr as it happens.
// GLIDEPUCK_BENCH_WINDOW_SECONDS shortens the minute for a quick look.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BenchFigure.h"
#include "ColdStart.h"
#include "engine/host/FrameSplit.h"

namespace {

namespace G = Quillon::Glidepuck;
using Clock = std::chrono::steady_clock;

constexpr double kWorstFloor = 2.0;
constexpr double kLateShareFloor = 1.0;  // percent of frames over 1.1 periods

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// A frame and where its time went, in milliseconds.
std::string Describe(double frame, const engine::FrameSplit& s) {
  return bench::Detail(
      "%.1f ms (events %.1f, update %.1f, draw %.1f, present %.1f, pace %.1f of %.1f meant; "
      "cpu %.1f, preempted %ld, waited %ld, disk faults %ld)",
      frame * 1e3, s.events * 1e3, s.update * 1e3, s.draw * 1e3, s.present * 1e3, s.pace * 1e3, s.paceMeant * 1e3,
      s.cpu * 1e3, s.preempted, s.waited, s.diskFaults);
}

void BM_WindowedMinuteOfPlay(benchmark::State& state) {
  if (!getenv("DISPLAY")) return state.SkipWithError("no X display (scripts/bench starts Xvfb)");
  const char* asked = getenv("GLIDEPUCK_BENCH_WINDOW_SECONDS");
  const double seconds = asked ? std::atof(asked) : 60.0;
  char pattern[] = "/tmp/glidepuck-bench-window-XXXXXX";
  const std::string root = mkdtemp(pattern);
  bench::UseCacheFolder(root + "/cache");
  std::vector<double> frames, at;
  std::vector<engine::FrameSplit> splits;
  double period = 0;
  bool byDisplay = false;
  for (auto _ : state) {
    // A first start fills the picture cache; the measured one reads it back as a player's would.
    bench::StartToTappableMenu(true, root + "/prefs.sqlite", 2000);
    // A real window on the X display, whatever driver the other benchmarks run under.
    const std::string previous = getenv("SDL_VIDEODRIVER") ? getenv("SDL_VIDEODRIVER") : "";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    bench::StartToTappableMenu(false, root + "/prefs.sqlite", 2000, [&](engine::Host& host) {
      const int rate = G::ConfigGame::TargetFrameRate();
      period = 1.0 / rate;
      byDisplay = host.pacedByDisplay();
      auto frame = [&] {
        host.RunFrame();
        host.PaceFrame(rate);
      };
      for (const char* path : {"ChoseModeWindow/Button_Mode_Player_vs_AI", "DifficultyWindow/Button_Easy_AI",
                               "NumberOfGoalsWindow/Button_SetGoals_Start_30"}) {
        for (int i = 0; i < 120 && !bench::Tap(host, path); ++i) frame();
        for (int i = 0; i < 30; ++i) frame();
      }
      const engine::Vec2 home{540, 1650};
      engine::Input::Queue({engine::PointerEvent::Kind::Down, 1, home});
      const auto begin = Clock::now();
      auto last = begin;
      for (int n = 0; Seconds(begin, last) < seconds; ++n) {
        const float t = static_cast<float>(n) / 60.0f;
        engine::Input::Queue(
            {engine::PointerEvent::Kind::Move, 1, {540 + 330 * std::sin(t * 6.1f), 1650 + 90 * std::sin(t * 2.3f)}});
        host.RunFrame();
        host.PaceFrame(rate);
        const auto now = Clock::now();
        frames.push_back(Seconds(last, now));
        at.push_back(Seconds(begin, last));
        splits.push_back(host.lastFrame());
        if (frames.back() > 1.5 * period) {
          std::fprintf(stderr, "long frame %d at %.2f s: %s\n", n, at.back(),
                       Describe(frames.back(), splits.back()).c_str());
        }
        last = now;
      }
      engine::Input::Queue({engine::PointerEvent::Kind::Up, 1, home});
    });
    if (previous.empty()) {
      unsetenv("SDL_VIDEODRIVER");
    } else {
      setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
    }
  }
  std::filesystem::remove_all(root);
  if (frames.empty() || period <= 0) return state.SkipWithError("no frames of play were timed");
  const double worst = *std::max_element(frames.begin(), frames.end());
  const auto late = std::count_if(frames.begin(), frames.end(), [&](double f) { return f > 1.1 * period; });
  const double lateShare = 100.0 * static_cast<double>(late) / static_cast<double>(frames.size());
  std::vector<size_t> order(frames.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::partial_sort(order.begin(), order.begin() + std::min<size_t>(5, order.size()), order.end(),
                    [&](size_t a, size_t b) { return frames[a] > frames[b]; });
  std::string longest;
  for (size_t i = 0; i < std::min<size_t>(5, order.size()); ++i) {
    const size_t f = order[i];
    longest += bench::Detail("%sat %.1f s ", i ? "; " : "", at[f]) + Describe(frames[f], splits[f]);
  }
  state.counters["frames"] = static_cast<double>(frames.size());
  bench::ReportFigure("windowed play, longest frame vs period", worst / period, "x", kWorstFloor,
                      bench::Detail("%zu frames at %.0f Hz, paced by %s; longest: ", frames.size(), 1 / period,
                                    byDisplay ? "the display's vsync" : "the frame pacer") +
                          longest);
  bench::ReportFigure("windowed play, frames over 1.1 periods", lateShare, "%", kLateShareFloor,
                      bench::Detail("%lld of %zu frames over %.1f ms", static_cast<long long>(late), frames.size(),
                                    1.1 * period * 1e3));
}
BENCHMARK(BM_WindowedMinuteOfPlay)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
