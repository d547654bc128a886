// A headless match frame (update and render, software renderer) against the
// exact replay of its own draws on a bare SDL renderer, in one run.
//
// The match: the game scene against the computer (easy), the person's striker
// left where it starts, so the computer attacks and scores now and then. Only
// frames in play are timed (a goal banner is more to see, not a frame of
// play); the match is restarted whenever it ends.
//
// The replay: every SDL call the frame made on its renderer (draws and the
// state between them, bench/SdlDrawRecorder.h) reissued on a bare software
// renderer of the same size and format, from copies of the game's textures
// in the target's pixel format (bench/DrawReplay.h): no scene, no interface
// layout, no animation, only the pixels a player sees drawn the way the
// game draws them. A second replay from copies in the game's own texture
// formats tells what the formats cost. Both sides are timed in thread CPU
// time, frame by frame in turn.
//
// Prints two figures: the frame's time over the replay's (floor 1.1), with
// both times, and the allocations (every allocator) of a frame of play
// (floor 0). MATCH_FRAME_SHOT=PREFIX writes the last frame of each as
// PREFIX_game.png and PREFIX_replay.png, to see that they show the same.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BatchTiming.h"
#include "BenchFigure.h"
#include "DrawReplay.h"
#include "SdlDrawRecorder.h"
#include "engine/core/Engine.h"
#include "engine/host/Host.h"
#include "engine/render/Renderer.h"
#include "game/flow/GameplayManager.h"
#include "game/scenes/GameScenes.h"

namespace {

using Quillon::Glidepuck::GameplayManager;
using Quillon::Glidepuck::HudState;

constexpr double kFloor = 1.1;
// Allocations (of any allocator) a frame of play may make.
constexpr double kAllocationFloor = 0;

void StartMatch(GameplayManager& gm) {
  gm.m_DebugMode = true;
  gm.gameType = Quillon::Glidepuck::GameType::PlayerVsAI;
  gm.difficulty = Quillon::Glidepuck::DifficultyAI::Easy;
  gm.countGoals = 7;
}

void BM_MatchFrameAgainstReplay(benchmark::State& state) {
  engine::HostOptions options;
  options.memoryPrefs = true;
  engine::Host host(options);
  Quillon::Glidepuck::RegisterGameScenes(host.engine());
  host.engine().LoadSceneNow(Quillon::Glidepuck::kGameSceneIndex);
  StartMatch(*GameplayManager::Instance());
  for (int i = 0; i < 90; ++i) host.RunFrame();  // the match's screens settle

  engine::Renderer& renderer = *engine::Renderer::Current();
  const int w = renderer.outputWidth(), h = renderer.outputHeight();
  bench::DrawReplay replay(w, h, bench::DrawReplay::Formats::Target);
  bench::DrawReplay ownFormats(w, h, bench::DrawReplay::Formats::Originals);
  std::vector<SDL_Texture*> changed;
  bench::Recording recording;
  recording.calls.reserve(4096);
  recording.vertices.reserve(1 << 16);
  recording.indices.reserve(1 << 16);

  // The replays copy a texture the first time a frame draws it, and copying
  // a static one changes how SDL maps it, so the game's next draw of it maps
  // it anew (an allocation play itself does not make): they copy what the
  // match draws before the counted frames.
  bench::StartRecording(renderer.sdl(), recording);
  host.RunFrame();
  bench::StopRecording();
  bench::TakeChangedTextures(changed);
  replay.Prepare(renderer.sdl(), recording, changed);
  ownFormats.Prepare(renderer.sdl(), recording, changed);
  host.RunFrame();

  double frameSeconds = 0, replaySeconds = 0, ownFormatSeconds = 0;
  int64_t framesTimed = 0, frameDraws = 0, frameAllocations = 0;
  for (auto _ : state) {
    GameplayManager& gm = *GameplayManager::Instance();
    const bool inPlay = gm.hudState == HudState::Play;
    recording.Clear();
    bench::StartRecording(renderer.sdl(), recording);
    double start = bench::ThreadSeconds();
    const int64_t allocations = bench::CountAllocations([&] { host.RunFrame(); });
    const double seconds = bench::ThreadSeconds() - start;
    bench::StopRecording();
    if (inPlay && gm.hudState == HudState::Play) {
      frameSeconds += seconds;
      ++framesTimed;
      frameDraws += renderer.drawsLastFrame();
      frameAllocations += allocations;
      bench::TakeChangedTextures(changed);
      replay.Prepare(renderer.sdl(), recording, changed);
      ownFormats.Prepare(renderer.sdl(), recording, changed);
      start = bench::ThreadSeconds();
      replay.Play(recording);
      replaySeconds += bench::ThreadSeconds() - start;
      start = bench::ThreadSeconds();
      ownFormats.Play(recording);
      ownFormatSeconds += bench::ThreadSeconds() - start;
    }
    if (gm.hudState == HudState::Finish) {
      StartMatch(gm);
      gm.ChangeHudState(HudState::Play);
    }
  }

  if (const char* shot = std::getenv("MATCH_FRAME_SHOT")) {
    IMG_SavePNG(replay.surface(), (std::string(shot) + "_replay.png").c_str());
    renderer.SaveScreenshot(std::string(shot) + "_game.png");
  }
  const double timed = static_cast<double>(std::max<int64_t>(framesTimed, 1));
  const double frame = frameSeconds * 1000 / timed;
  const double bare = replaySeconds * 1000 / timed;
  const double own = ownFormatSeconds * 1000 / timed;
  const double drawsPerFrame = static_cast<double>(frameDraws) / timed;
  const double ratio = frame / bare;
  state.counters["frameMs"] = frame;
  state.counters["replayMs"] = bare;
  state.counters["ownFormatReplayMs"] = own;
  state.counters["ratio"] = ratio;
  state.counters["framesTimed"] = static_cast<double>(framesTimed);
  state.counters["drawsPerFrame"] = drawsPerFrame;
  bench::ReportFigure("match frame vs its replay", ratio, "x", kFloor,
                      bench::Detail("frame %.3f ms (%.1f draws), replay %.3f ms from target-format textures, "
                                    "%.3f ms from the game's own formats (%.2f x)",
                                    frame, drawsPerFrame, bare, own, frame / own));
  const double perFrame = static_cast<double>(frameAllocations) / timed;
  state.counters["allocationsPerFrame"] = perFrame;
  bench::ReportFigure("match frame allocations", perFrame, "/frame", kAllocationFloor,
                      bench::Detail("%lld allocations (malloc and operator new) in %lld frames of play",
                                    static_cast<long long>(frameAllocations), static_cast<long long>(framesTimed)));
}

BENCHMARK(BM_MatchFrameAgainstReplay)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
