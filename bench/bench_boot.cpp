// Boot to the first interactive main-menu frame (headless: SDL, the
// preference store in memory, the boot scene, the game scene with every screen,
// frames until the main menu is open), beside a bare SDL start that draws its
// first frame, in the same run. The ratio counter is boot over bare start.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/host/Host.h"
#include "engine/render/TextureCache.h"
#include "game/flow/GameplayManager.h"
#include "game/scenes/GameScenes.h"

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A bare SDL program's first frame: init, an off-screen renderer, one clear.
double BareFirstFrame() {
  auto start = std::chrono::steady_clock::now();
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

double BootToMainMenu(int& frames) {
  auto start = std::chrono::steady_clock::now();
  engine::HostOptions options;
  options.memoryPrefs = true;
  engine::Host host(options);
  Quillon::Glidepuck::RegisterGameScenes(host.engine());
  host.engine().LoadSceneNow(Quillon::Glidepuck::kBootSceneIndex);
  frames = 0;
  for (;;) {
    host.RunFrame();
    ++frames;
    auto gm = Quillon::Glidepuck::GameplayManager::Instance();
    if (gm && gm->hudState == Quillon::Glidepuck::HudState::MainMenu) break;
  }
  double seconds = SecondsSince(start);
  return seconds;
}

void BM_BootToMainMenu(benchmark::State& state) {
  double boot = 0, bare = 0;
  int frames = 0;
  for (auto _ : state) {
    bare += BareFirstFrame();
    boot += BootToMainMenu(frames);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["boot_ms"] = boot / n * 1e3;
  state.counters["bare_sdl_ms"] = bare / n * 1e3;
  state.counters["ratio"] = boot / bare;
  state.counters["frames"] = frames;
}
BENCHMARK(BM_BootToMainMenu)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
