// A skin page with 1,000 items against the same page with 8, in one run: what
// the player cannot see (cells scrolled out of view) must cost next to
// nothing.
//
// Each side is a headless game scene built from a copy of the designer data
// whose stick page lists that many items (the shipped looks in turn, the
// first chosen), every frame drawn. The store is opened from the main menu
// as its button does; the opening is the frames from that until the screen
// has grown in (half a second), the steady frame the average of two seconds
// after it, and the tab switch the frames of half a second after going to
// the puck page and back. Thread CPU time; the sides take turns, three runs
// each, and the medians are compared.
//
// SKIN_PAGES_SHOT=PREFIX writes each side's steady page as PREFIX_<items>.png.
//
// Prints two figures: the steady frame's ratio (floor 1.2) and the opening's
// (floor 2).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BatchTiming.h"
#include "BenchFigure.h"
#include "DesignerCopy.h"
#include "LongStickPage.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/host/Host.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/scenes/GameScenes.h"

namespace {


constexpr double kSteadyFloor = 1.2;
constexpr double kOpeningFloor = 2.0;
constexpr int kRuns = 3;

struct PageTimes {
  double openingMs = 0;
  double steadyMs = 0;
  double tabMs = 0;
};

// CPU milliseconds of `frames` frames of `host`.
double FramesMs(engine::Host& host, int frames) {
  const double start = bench::ThreadSeconds();
  for (int i = 0; i < frames; ++i) host.RunFrame();
  return (bench::ThreadSeconds() - start) * 1000;
}

// The component T of the object at `path`; the benchmark stops when there is none.
template <class T>
T& Find(engine::Host& host, const char* path) {
  engine::SceneObject* object = host.engine().FindObjectByPath(path);
  T* found = object ? object->GetComponent<T>() : nullptr;
  if (!found) {
    std::fprintf(stderr, "The game has nothing to press at %s\n", path);
    std::exit(1);
  }
  return *found;
}

PageTimes Measure(int items) {
  bench::DesignerCopy copy;
  copy.Write("customization.json", bench::WithSticks(copy.Read("customization.json"), items));
  copy.Use();
  engine::HostOptions options;
  options.memoryPrefs = true;
  engine::Host host(options);
  Quillon::Glidepuck::RegisterGameScenes(host.engine());
  host.engine().LoadSceneNow(Quillon::Glidepuck::kGameSceneIndex);
  for (int i = 0; i < 120; ++i) host.RunFrame();  // the main menu settles
  Find<engine::Button>(host, "MainMenuWindow/Button_Customization").Press();
  PageTimes t;
  t.openingMs = FramesMs(host, 30);
  t.steadyMs = FramesMs(host, 120) / 120;
  if (const char* shot = std::getenv("SKIN_PAGES_SHOT")) {
    engine::Renderer::Current()->SaveScreenshot(std::string(shot) + "_" + std::to_string(items) + ".png");
  }
  Find<engine::Toggle>(host, "Tab_Puck").SetIsOn(true);
  t.tabMs = FramesMs(host, 30);
  Find<engine::Toggle>(host, "Tab_Stick").SetIsOn(true);
  t.tabMs += FramesMs(host, 30);
  return t;
}

void BM_SkinPageOf1000AgainstOf8(benchmark::State& state) {
  std::vector<double> opening[2], steady[2], tab[2];
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run) {
      for (int side = 0; side < 2; ++side) {
        const PageTimes t = Measure(side == 0 ? 8 : 1000);
        opening[side].push_back(t.openingMs);
        steady[side].push_back(t.steadyMs);
        tab[side].push_back(t.tabMs);
      }
    }
  }
  const double open8 = bench::Median(opening[0]), open1000 = bench::Median(opening[1]);
  const double steady8 = bench::Median(steady[0]), steady1000 = bench::Median(steady[1]);
  const double tab8 = bench::Median(tab[0]), tab1000 = bench::Median(tab[1]);
  state.counters["steady8Ms"] = steady8;
  state.counters["steady1000Ms"] = steady1000;
  state.counters["opening8Ms"] = open8;
  state.counters["opening1000Ms"] = open1000;
  bench::ReportFigure("skin page steady frame, 1000 vs 8 items", steady1000 / steady8, "x", kSteadyFloor,
                      bench::Detail("%.2f ms against %.2f ms a frame", steady1000, steady8));
  bench::ReportFigure("skin page opening, 1000 vs 8 items", open1000 / open8, "x", kOpeningFloor,
                      bench::Detail("%.1f ms against %.1f ms (30 frames); tab there and back %.1f ms against %.1f ms",
                                    open1000, open8, tab1000, tab8));
}

BENCHMARK(BM_SkinPageOf1000AgainstOf8)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
