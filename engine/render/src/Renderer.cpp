#include "engine/render/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderable.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {
Renderer* g_current = nullptr;
Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Renderer::Renderer(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) throw std::runtime_error(std::string("Cannot create the off-screen surface: ") + SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) throw std::runtime_error(std::string("Cannot create the software renderer: ") + SDL_GetError());
  g_current = this;
}

Renderer::Renderer(SDL_Window* window) : window_(window) {
  renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) {
    Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software.");
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) throw std::runtime_error(std::string("Cannot create a renderer: ") + SDL_GetError());
  g_current = this;
}

Renderer::~Renderer() {
  if (g_current == this) g_current = nullptr;
  if (renderer_) {
    // SDL frees the renderer's textures with it: the cache lets go of them first.
    TextureCache::Shared().ReleaseRenderer(renderer_);
    SDL_DestroyRenderer(renderer_);
  }
  if (surface_) SDL_FreeSurface(surface_);
}

Renderer* Renderer::Current() { return g_current; }

int Renderer::outputWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int Renderer::outputHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

Vec2 Renderer::PixelsToCanvas(Vec2 pixel) const {
  RenderContext context(renderer_, outputWidth(), outputHeight(), nullptr);
  return context.PixelsToCanvas(pixel);
}

void Renderer::Draw() {
  Engine& engine = Engine::Current();
  Camera* camera = Camera::main();
  RenderContext context(renderer_, outputWidth(), outputHeight(), camera);

  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  Color bg = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
  SDL_Rect viewport = context.viewport();
  SDL_SetRenderDrawColor(renderer_, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
  SDL_RenderFillRect(renderer_, &viewport);
  SDL_RenderSetClipRect(renderer_, &viewport);

  std::vector<Ref<Renderable>> world, ui;
  for (Renderable* r : engine.FindAll<Renderable>()) {
    if (!r->isActiveAndEnabled()) continue;
    (r->IsInterface() ? ui : world).emplace_back(r);
  }
  std::stable_sort(world.begin(), world.end(),
                   [](const Ref<Renderable>& a, const Ref<Renderable>& b) { return a->sortingOrder < b->sortingOrder; });
  for (auto& r : world) {
    if (Renderable* live = r.Get()) live->Draw(context);
  }
  for (auto& r : ui) {
    if (Renderable* live = r.Get()) live->Draw(context);
  }
  for (auto& pass : interfacePasses_) pass(context);
  if (overlay_) overlay_(context);
  SDL_RenderSetClipRect(renderer_, nullptr);
  ++framesRendered_;
}

void Renderer::Render() {
  Draw();
  if (window_) SDL_RenderPresent(renderer_);
}

bool Renderer::SaveScreenshot(const std::string& path) {
  Draw();
  int w = outputWidth(), h = outputHeight();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) {
    Log::Error("Cannot capture the screenshot \"" + path + "\": " + SDL_GetError());
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  if (ok) ok = IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) Log::Error("Cannot write the screenshot \"" + path + "\": " + SDL_GetError());
  SDL_FreeSurface(shot);
  if (window_) SDL_RenderPresent(renderer_);
  return ok;
}

Color32 Renderer::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
  Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
  return {r, g, b, a};
}

}  // namespace engine
