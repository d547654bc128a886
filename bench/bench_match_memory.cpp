// Peak memory (resident set, getrusage's maxrss) of a headless process that
// starts the game as the program does (bench/ColdStart.h: real preference
// file, pictures kept in the cache folder) and plays five minutes of game
// time against the hard computer: a finger sweeps the bottom striker across
// its goal, every twenty seconds of play the pause screen is opened for a
// second and the match resumed or (every other time) restarted from it, and
// a finished match is restarted (an advert skipped, a continue offer
// declined). Every frame is drawn. The process is a new one
// (bench/ChildProcess.h), after one earlier start that took the daily bonus
// and filled the picture cache.
// Floor: 36 MB. GLIDEPUCK_BENCH_MATCH_SECONDS shortens the match for a quick look.
#include <stdlib.h>
#include <unistd.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchFigure.h"
#include "ChildProcess.h"
#include "ColdStart.h"
#include "PeakMemory.h"

namespace {

namespace G = Quillon::Glidepuck;

struct MatchResult {
  double peakMegabytes = 0;
  double atMenuMegabytes = 0;
  int frames = 0;
  int matches = 0;
  int pauses = 0;
};

// Frames of play between pauses, and frames the pause screen stays open.
constexpr int kPlayBetweenPauses = 20 * 60;
constexpr int kPausedFrames = 60;

// Runs frames, tapping `path` every few frames, until the state is `wanted` (at most 10 s).
bool TapTo(engine::Host& host, const char* path, G::HudState wanted) {
  for (int frame = 0; frame < 600; ++frame) {
    auto gm = G::GameplayManager::Instance();
    if (gm && gm->hudState == wanted) return true;
    if (frame % 6 == 0) bench::Tap(host, path);
    host.RunFrame();
  }
  return false;
}

MatchResult PlayMatch(const std::string& prefsPath, double seconds) {
  MatchResult result;
  // A start as the program makes it, to the first main-menu frame that takes a tap (PLAY).
  bench::ColdStartResult start = bench::StartToTappableMenu(true, prefsPath, 2000, [&](engine::Host& host) {
    result.atMenuMegabytes = bench::PeakMegabytes();
    if (!TapTo(host, "ChoseModeWindow/Button_Mode_Player_vs_AI", G::HudState::DifficultyAi) ||
        !TapTo(host, "DifficultyWindow/Button_Hard_AI", G::HudState::NumberOfGoals) ||
        !TapTo(host, "NumberOfGoalsWindow/Button_SetGoals_Start_30", G::HudState::Play)) {
      throw std::runtime_error("the match could not be started through the menus");
    }
    result.matches = 1;
    const int frames = static_cast<int>(seconds * 60);
    const engine::Vec2 home{540, 1650};  // the bottom striker's spawn, in canvas units
    bool held = false;
    int played = 0, pausedFor = -1;
    for (int frame = 0; frame < frames; ++frame) {
      auto gm = G::GameplayManager::Instance();
      const bool playing = gm && gm->hudState == G::HudState::Play;
      const bool paused = gm && gm->hudState == G::HudState::Pause;
      if (playing && ++played % kPlayBetweenPauses == 0 && bench::Tap(host, "InGameWindow/Button_Pause")) {
        ++result.pauses;
        pausedFor = 0;
      } else if (paused && pausedFor >= 0 && ++pausedFor == kPausedFrames) {
        // Resumed, or every other time restarted from the pause screen.
        if (result.pauses % 2 == 0 && bench::Tap(host, "PauseWindow/Button_Restart")) {
          ++result.matches;
        } else {
          bench::Tap(host, "PauseWindow/Button_Resume");
        }
        pausedFor = -1;
      }
      if (playing && !held) {
        engine::Input::Queue({engine::PointerEvent::Kind::Down, 1, home});
        held = true;
      } else if (playing) {
        // Across the goal mouth and back about once a second, a little up and down.
        const float t = static_cast<float>(frame) / 60.0f;
        engine::Input::Queue(
            {engine::PointerEvent::Kind::Move, 1, {540 + 330 * std::sin(t * 6.1f), 1650 + 90 * std::sin(t * 2.3f)}});
      } else if (held) {
        engine::Input::Queue({engine::PointerEvent::Kind::Up, 1, home});
        held = false;
      }
      if (!playing && !paused && frame % 20 == 0) {
        // Whatever stands between this match and the next.
        if (bench::Tap(host, "FinishAIWindow/Button_Restart")) ++result.matches;
        bench::Tap(host, "Button_Skip");
        bench::Tap(host, "ContinueWindow/Button_Close");
      }
      host.RunFrame();
      ++result.frames;
    }
  });
  if (!start.tapped) throw std::runtime_error("the main menu took no tap");
  result.peakMegabytes = bench::PeakMegabytes();
  return result;
}

const bool kJobs = [] {
  bench::AddJob<MatchResult>("match",
                             [](const bench::Arguments& a) { return PlayMatch(a.at(0), std::atof(a.at(1).c_str())); });
  return true;
}();

void BM_FiveMinuteMatchPeakMemory(benchmark::State& state) {
  const char* asked = getenv("GLIDEPUCK_BENCH_MATCH_SECONDS");
  const double seconds = asked ? std::atof(asked) : 300.0;
  char pattern[] = "/tmp/glidepuck-bench-memory-XXXXXX";
  const std::string root = mkdtemp(pattern);
  bench::UseCacheFolder(root + "/cache");
  const std::string prefs = root + "/prefs.sqlite";
  MatchResult result;
  for (auto _ : state) {
    // A player's first start: the daily bonus taken, the pictures painted and kept.
    bench::InChild<MatchResult>("match", {prefs, "0"});
    result = bench::InChild<MatchResult>("match", {prefs, std::to_string(seconds)});
  }
  std::filesystem::remove_all(root);
  state.counters["peak_MB"] = result.peakMegabytes;
  state.counters["at_menu_MB"] = result.atMenuMegabytes;
  state.counters["frames"] = result.frames;
  state.counters["matches"] = result.matches;
  state.counters["pauses"] = result.pauses;
  bench::ReportFigure("peak memory, 5-minute match", result.peakMegabytes, "MB", bench::kPeakMemoryFloorMegabytes,
                      bench::Detail("maxrss over %.0f s of play (%d frames, %d matches, %d pauses); %.1f MB at the "
                                    "first tappable menu frame",
                                    seconds, result.frames, result.matches, result.pauses, result.atMenuMegabytes));
}
BENCHMARK(BM_FiveMinuteMatchPeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv); }
