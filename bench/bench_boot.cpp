// Cold start to the first main-menu frame that takes a tap (bench/ColdStart.h),
// on a real preference file and a real cache folder in a scratch directory.
// Every start, and every bare SDL comparator, runs in a new process of its
// own (bench/ChildProcess.h), as a player's start would.
//
// Headless: after a player's first start (which takes the daily bonus), one
// start finds the cache folder empty (the procedural art is painted and
// stored) and the later ones find it filled, as every start after a player's
// first does. Floor: 0.15 s for a start with the cache filled
// (median). For reference, a bare SDL start drawing one off-screen frame.
//
// Windowed (when there is an X display; scripts/bench gives it a virtual one):
// the same start in a real window, beside a bare SDL program's first frame in
// a window of the same size with the same renderer choice, in the same run.
// Floor: the start at most 3 times the bare first frame (medians).
#include <SDL.h>
#include <stdlib.h>
#include <unistd.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFigure.h"
#include "ChildProcess.h"
#include "ColdStart.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// A scratch folder holding the preference file and the cache folder, gone at the end.
struct Scratch {
  Scratch() {
    char pattern[] = "/tmp/glidepuck-bench-boot-XXXXXX";
    root = mkdtemp(pattern);
    bench::UseCacheFolder(cache());
  }
  ~Scratch() { std::filesystem::remove_all(root); }
  std::string prefs() const { return root + "/prefs.sqlite"; }
  std::string cache() const { return root + "/cache"; }
  std::string root;
};

// A bare SDL program's first frame off-screen: init, a software renderer, one clear.
double BareHeadlessFirstFrame() {
  auto start = Clock::now();
  SDL_Init(SDL_INIT_EVENTS);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_SetRenderDrawColor(renderer, 5, 8, 18, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  double seconds = SecondsSince(start);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_Quit();
  return seconds;
}

// A bare SDL program's first frame in a window: video, a window of the size
// the game's own window got (540 x 960 unless the display is too short for
// it), the accelerated renderer with vsync when there is one (else software,
// as the game chooses), one clear shown.
double BareWindowFirstFrame(int width, int height) {
  auto start = Clock::now();
  SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                        SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(renderer, 5, 8, 18, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  double seconds = SecondsSince(start);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return seconds;
}

// The measured runs, each in a process of its own.
bench::ColdStartResult Start(bool headless, const std::string& prefs) {
  return bench::InChild<bench::ColdStartResult>("start", {headless ? "headless" : "window", prefs});
}
double Bare(const char* which, const bench::Arguments& args = {}) {
  return bench::InChild<bench::ColdStartResult>(which, args).seconds;
}

const bool kJobs = [] {
  bench::AddJob<bench::ColdStartResult>("start", [](const bench::Arguments& a) {
    return bench::StartToTappableMenu(a.at(0) == "headless", a.at(1));
  });
  auto bare = [](auto firstFrame) {
    return [firstFrame](const bench::Arguments& a) {
      bench::ColdStartResult r;
      r.seconds = firstFrame(a);
      r.tapped = true;
      return r;
    };
  };
  bench::AddJob<bench::ColdStartResult>("bare-headless", bare([](const bench::Arguments&) { return BareHeadlessFirstFrame(); }));
  bench::AddJob<bench::ColdStartResult>("bare-window", bare([](const bench::Arguments& a) {
    return BareWindowFirstFrame(std::stoi(a.at(0)), std::stoi(a.at(1)));
  }));
  return true;
}();

void BM_ColdStartHeadless(benchmark::State& state) {
  Scratch scratch;
  const std::string prefs = scratch.prefs();
  // A player's first start: today's daily bonus is taken, so later starts open on the menu.
  Start(true, prefs);
  std::filesystem::remove_all(scratch.cache());
  std::vector<double> warm, bare, menu;
  double firstEver = 0;
  bench::ColdStartResult last;
  for (auto _ : state) {
    bare.push_back(Bare("bare-headless"));
    last = Start(true, prefs);
    if (!last.tapped) state.SkipWithError("the main menu took no tap");
    if (firstEver == 0) {
      firstEver = last.seconds;
    } else {
      warm.push_back(last.seconds);
      menu.push_back(last.menuSeconds);
    }
  }
  state.counters["first_start_ms"] = firstEver * 1e3;
  state.counters["start_ms"] = Median(warm) * 1e3;
  state.counters["menu_shown_ms"] = Median(menu) * 1e3;
  state.counters["bare_sdl_ms"] = Median(bare) * 1e3;
  state.counters["frames"] = last.frames;
  bench::ReportFigure("cold start, headless", Median(warm), "s", 0.15,
                      bench::Detail("median of %zu starts with the art cache filled; first start (empty cache) %.3f s; "
                                    "menu shown at %.3f s; %d frames; bare SDL %.2f ms",
                                    warm.size(), firstEver, Median(menu), last.frames, Median(bare) * 1e3));
  bench::ReportFigure("cold start, headless, empty art cache", firstEver, "s", 0.15,
                      "the first start ever: the procedural art painted and stored");
}
BENCHMARK(BM_ColdStartHeadless)->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_ColdStartWindow(benchmark::State& state) {
  const char* display = getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no X display (scripts/bench runs this under a virtual one)");
    for (auto _ : state) {
    }
    return;
  }
  // A window needs the display's own video driver, whatever the other benchmarks use.
  std::string previous = getenv("SDL_VIDEODRIVER") ? getenv("SDL_VIDEODRIVER") : "";
  setenv("SDL_VIDEODRIVER", "x11", 1);
  Scratch scratch;
  const std::string prefs = scratch.prefs();
  // Takes the daily bonus and fills the picture cache, as a player's first start does.
  const bench::ColdStartResult first = Start(false, prefs);
  const bench::Arguments size = {std::to_string(first.windowWidth), std::to_string(first.windowHeight)};
  std::vector<double> starts, bare;
  for (auto _ : state) {
    bare.push_back(Bare("bare-window", size));
    bench::ColdStartResult r = Start(false, prefs);
    if (!r.tapped) state.SkipWithError("the main menu took no tap");
    starts.push_back(r.seconds);
  }
  if (previous.empty()) {
    unsetenv("SDL_VIDEODRIVER");
  } else {
    setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
  }
  const double ratio = Median(starts) / Median(bare);
  state.counters["start_ms"] = Median(starts) * 1e3;
  state.counters["bare_sdl_window_ms"] = Median(bare) * 1e3;
  state.counters["ratio"] = ratio;
  bench::ReportFigure("cold start, window vs bare SDL window", ratio, "x", 3,
                      bench::Detail("start %.3f s, bare SDL window first frame %.3f s (medians of %zu); %d x %d window",
                                    Median(starts), Median(bare), starts.size(), first.windowWidth,
                                    first.windowHeight));
}
BENCHMARK(BM_ColdStartWindow)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv); }
