// Drawing the interface as meshes against drawing it as textures, in one run.
//
// The game scene is loaded headless with every screen open at once (the
// heaviest interface there could be). Three passes over the same graphics,
// each clearing the frame first:
//   rebuild+draw  every graphic builds its mesh again (modifiers included) and draws it
//   draw          the meshes as they are, a frame after they changed: nothing is
//                 built, and on this software renderer the layered ones are
//                 copied from their bakes (made by an untimed frame between)
//   textures      each graphic's texture (or fill) copied into its rect, as the
//                 interface was drawn before it had meshes
// Counters: microseconds per pass, the ratios of the mesh passes to the texture
// pass, and `meshesBuiltUnchanged`, the meshes built by the unchanged passes (0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include "engine/host/Host.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/GameplayManager.h"
#include "game/scenes/GameScenes.h"

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point start) { return std::chrono::duration<double, std::micro>(Clock::now() - start).count(); }

void Clear(SDL_Renderer* sdl) {
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  SDL_RenderClear(sdl);
}

// The interface the old way: a texture or a fill per graphic, over its rect.
void DrawAsTextures(engine::RenderContext& context, const std::vector<engine::Graphic*>& graphics) {
  for (engine::Graphic* g : graphics) {
    const engine::UiRect* rect = g->gameObject().GetComponent<engine::UiRect>();
    engine::Color tint = g->color;
    tint.a *= engine::EffectiveAlpha(g->gameObject());
    if (SDL_Texture* texture = g->mainTexture()) {
      context.DrawTexture(texture, rect->canvasRect(), tint, g->gameObject().transform().rotation());
    } else if (dynamic_cast<engine::Image*>(g)) {
      context.FillCanvasRect(rect->canvasRect(), tint);
    }
  }
}

int64_t MeshBuilds(const std::vector<engine::Graphic*>& graphics) {
  int64_t total = 0;
  for (engine::Graphic* g : graphics) total += g->meshBuilds();
  return total;
}

void BM_InterfaceMeshesAgainstTextures(benchmark::State& state) {
  engine::HostOptions options;
  options.memoryPrefs = true;
  engine::Host host(options);
  Quillon::Glidepuck::RegisterGameScenes(host.engine());
  host.engine().LoadSceneNow(Quillon::Glidepuck::kGameSceneIndex);
  host.RunFrame();
  // Every screen open and fully shown.
  engine::SceneObject* canvas = host.engine().FindObjectByPath("Canvas");
  for (size_t i = 0; canvas && i < canvas->childCount(); ++i) {
    engine::SceneObject* screen = canvas->child(i);
    if (screen->name.ends_with("Window")) screen->SetActive(true);
  }
  for (engine::CanvasGroup* group : host.engine().FindAll<engine::CanvasGroup>()) group->alpha = 1;
  host.RunFrame();

  std::vector<engine::Graphic*> graphics;
  for (engine::Graphic* g : host.engine().FindAll<engine::Graphic>()) {
    if (g->isActiveAndEnabled() && g->gameObject().GetComponent<engine::UiRect>()) graphics.push_back(g);
  }
  engine::Renderer& renderer = *engine::Renderer::Current();
  SDL_Renderer* sdl = renderer.sdl();
  engine::RenderContext context(sdl, renderer.outputWidth(), renderer.outputHeight(), engine::Camera::main());
  for (engine::Graphic* g : graphics) g->Draw(context);  // textures made, meshes built

  double rebuild = 0, draw = 0, textures = 0;
  int64_t builtUnchanged = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    Clear(sdl);
    for (engine::Graphic* g : graphics) g->SetVerticesDirty();
    for (engine::Graphic* g : graphics) g->Draw(context);
    rebuild += Micros(start);

    const int64_t before = MeshBuilds(graphics);
    Clear(sdl);
    for (engine::Graphic* g : graphics) g->Draw(context);  // the frame that bakes what held still
    start = Clock::now();
    Clear(sdl);
    for (engine::Graphic* g : graphics) g->Draw(context);
    draw += Micros(start);
    builtUnchanged += MeshBuilds(graphics) - before;

    start = Clock::now();
    Clear(sdl);
    DrawAsTextures(context, graphics);
    textures += Micros(start);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["graphics"] = static_cast<double>(graphics.size());
  state.counters["rebuildDrawUs"] = rebuild / n;
  state.counters["drawUs"] = draw / n;
  state.counters["texturesUs"] = textures / n;
  state.counters["rebuildDrawOverTextures"] = rebuild / textures;
  state.counters["drawOverTextures"] = draw / textures;
  state.counters["meshesBuiltUnchanged"] = static_cast<double>(builtUnchanged);
}

BENCHMARK(BM_InterfaceMeshesAgainstTextures)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
