#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderable.h"
#include "engine/render/TextureCache.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/UiRect.h"
#include "PngFile.h"
#include "SolidFills.h"

namespace engine {
namespace {
// Frames between looks for stretched copies to let go, and how long one is kept undrawn.
constexpr int64_t kTrimEvery = 30;
constexpr int64_t kKeptUndrawn = 60;

Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The rect just below `item` on `rect`'s chain (a cell of a scroll view's
// content, when `item` is the content), or `item` itself.
const UiRect* CellUnder(const UiRect& rect, const UiRect& item) {
  for (const UiRect* r = &rect; r && r != &item;) {
    const SceneObject* above = r->gameObject().parent();
    const UiRect* parent = above ? above->GetComponent<UiRect>() : nullptr;
    if (parent == &item) return r;
    r = parent;
  }
  return &item;
}

// The rect items of one clipping parent are judged against, worked out once
// for all of them: the clip, and where the parent lies when nothing above it
// is scaled (then an unscaled item is placed against it in one step).
struct ItemHolder {
  const SceneObject* object = nullptr;
  std::optional<Rect> clip;
  std::optional<Rect> unscaled;

  void Take(const UiRect& item) {
    object = item.gameObject().parent();
    clip = item.ClipRect();
    unscaled.reset();
    const UiRect* parent = object ? object->GetComponent<UiRect>() : nullptr;
    if (!parent) return;
    const Rect plain = parent->unscaledRect(), drawn = parent->canvasRect();
    constexpr float kSame = 0.01f;
    if (std::fabs(plain.x - drawn.x) < kSame && std::fabs(plain.y - drawn.y) < kSame &&
        std::fabs(plain.width - drawn.width) < kSame && std::fabs(plain.height - drawn.height) < kSame) {
      unscaled = plain;
    }
  }
  // `item` (one of this parent's) wholly outside the clip; turned items are never judged so.
  bool Outside(const UiRect& item) const {
    if (!clip) return false;
    const Transform& t = item.gameObject().transform();
    if (t.rotation() != 0) return false;
    const Vec3 scale = t.localScale();
    const Rect box = unscaled && scale.x == 1 && scale.y == 1 ? item.UnscaledRectIn(*unscaled) : item.canvasRect();
    return !Overlap(box, *clip);
  }
};
}  // namespace

Renderer::Renderer(int width, int height) : fills_(std::make_unique<SolidFills>()) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) throw std::runtime_error(std::string("Cannot create the off-screen surface: ") + SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) throw std::runtime_error(std::string("Cannot create the software renderer: ") + SDL_GetError());
}

Renderer::Renderer(SDL_Window* window) : window_(window), fills_(std::make_unique<SolidFills>()) {
  renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) {
    Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software.");
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) throw std::runtime_error(std::string("Cannot create a renderer: ") + SDL_GetError());
}

Renderer::~Renderer() {
  if (Engine* running = Engine::Running()) running->RemoveSystem(this);
  if (renderer_) {
    // SDL frees the renderer's textures with it: the run's cache lets go of them first.
    if (TextureCache* shared = TextureCache::SharedIfMade()) shared->ReleaseRenderer(renderer_);
    fills_->Release();
    SDL_DestroyRenderer(renderer_);
  }
  if (surface_) SDL_FreeSurface(surface_);
}

Renderer* Renderer::Current() { return Engine::CurrentSystem<Renderer>(); }

// Reports what SDL's renderer really has, not what was asked for; false without a window or when
// the query fails.
bool Renderer::vsync() const {
  SDL_RendererInfo info{};
  return window_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

bool Renderer::SetVSync(bool on) { return window_ && SDL_RenderSetVSync(renderer_, on ? 1 : 0) == 0; }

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
  // A context built for the current output size follows a resized window. The camera can be null,
  // as this conversion uses only the viewport.
  RenderContext context(renderer_, outputWidth(), outputHeight(), nullptr);
  return context.PixelsToCanvas(pixel);
}

namespace {
// The light spilling from one edge of the view: white at that edge, dying
// away softly across the bar, strongest along the middle of the edge and
// weaker towards its ends. Horizontal: the edge is the left side.
SurfacePtr Falloff(bool horizontal) {
  const int across = 128, along = 64;
  int w = horizontal ? across : along, h = horizontal ? along : across;
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!s) return s;
  for (int y = 0; y < h; ++y) {
    // The pitch counts bytes and may include padding, so the row is found in bytes before the cast
    // to pixels.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      float t = static_cast<float>(horizontal ? x : y) / (across - 1);
      float u = static_cast<float>(horizontal ? y : x) / (along - 1);
      // At the middle of the edge all three factors are about 1; at its ends the last one falls to
      // 0.35. Halfway across, the middle has about 0.29 * 0.5 = 0.14. The factor (1 - t) brings
      // the far side to exactly zero, where the exponential alone would leave a faint line.
      float a = std::exp(-5.0f * t * t) * (1 - t) * (0.35f + 0.65f * std::sin(3.14159265f * u));
      row[x] = SDL_MapRGBA(s->format, 255, 255, 255, Channel(a));
    }
  }
  return s;
}
}  // namespace

void Renderer::DrawLetterbox(const RenderContext& context, const Camera& camera) {
  const SDL_Rect v = context.viewport();
  const int w = outputWidth(), h = outputHeight();
  // Without bars there is nothing to fill; without backdrop or glow the bars keep the black of
  // Draw's clear.
  if ((v.w >= w && v.h >= h) || (!camera.letterboxBackdrop && camera.letterboxEdgeGlow.a <= 0)) return;
  Color bg = camera.backgroundColor;
  SDL_SetRenderDrawColor(renderer_, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
  // Clears the view's area too, so this has to run before the view and the world are painted.
  SDL_RenderClear(renderer_);
  context.NoteDraw(DrawCall::Kind::Clear);
  if (const Texture* backdrop = camera.letterboxBackdrop; backdrop && backdrop->sdl()) {
    // Stretched over the whole output: a soft picture bears it, and its top
    // and bottom light stay level with the view's.
    SDL_FRect dst{0, 0, static_cast<float>(w), static_cast<float>(h)};
    // Shade lowers the backdrop's alpha, letting the background colour just cleared show through:
    // a shade of 0.25 with a tint alpha of 1 gives 0.75, or 191 of 255.
    const float lit = 1 - std::clamp(camera.letterboxShade, 0.0f, 1.0f);
    Color t = camera.letterboxTint;
    t.a *= lit;
    SDL_SetTextureColorMod(backdrop->sdl(), Channel(t.r), Channel(t.g), Channel(t.b));
    SDL_SetTextureAlphaMod(backdrop->sdl(), Channel(t.a));
    SDL_RenderCopyF(renderer_, backdrop->sdl(), nullptr, &dst);
    context.NoteDraw(DrawCall::Kind::Copy);
  }
  Color g = camera.letterboxEdgeGlow;
  g.a *= 1 - std::clamp(camera.letterboxShade, 0.0f, 1.0f);
  if (g.a <= 0) return;
  // The fitted view fills at least one dimension of the output, up to rounding, so bars are
  // handled on one pair of sides only.
  const bool sideBars = v.w < w;
  // Each direction has its own key, since the two strips differ in shape and in which side is
  // bright.
  const Texture* strip = TextureCache::Shared().Get(renderer_, sideBars ? "letterbox:glow-h" : "letterbox:glow-v",
                                                    [sideBars] { return Falloff(sideBars); });
  if (!strip || !strip->sdl()) return;
  SDL_Texture* tex = strip->sdl();
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
  SDL_SetTextureColorMod(tex, Channel(g.r), Channel(g.g), Channel(g.b));
  SDL_SetTextureAlphaMod(tex, Channel(g.a));
  // The glow reaches a third of the view's width into the bars (or what room there is).
  if (sideBars) {
    // The bar's own width is the limit: a view 1000 wide starting at x = 200 gets a reach of 200,
    // and one starting at 600 gets 450.
    float reach = std::min(static_cast<float>(v.x), v.w * 0.45f);
    SDL_FRect right{static_cast<float>(v.x + v.w), static_cast<float>(v.y), reach, static_cast<float>(v.h)};
    SDL_FRect left{v.x - reach, static_cast<float>(v.y), reach, static_cast<float>(v.h)};
    SDL_RenderCopyF(renderer_, tex, nullptr, &right);
    // The strip is bright on its left side, which suits the right bar; mirrored, it is bright
    // where the left bar meets the view.
    SDL_RenderCopyExF(renderer_, tex, nullptr, &left, 0, nullptr, SDL_FLIP_HORIZONTAL);
  } else {
    float reach = std::min(static_cast<float>(v.y), v.h * 0.25f);
    SDL_FRect below{static_cast<float>(v.x), static_cast<float>(v.y + v.h), static_cast<float>(v.w), reach};
    SDL_FRect above{static_cast<float>(v.x), v.y - reach, static_cast<float>(v.w), reach};
    SDL_RenderCopyF(renderer_, tex, nullptr, &below);
    SDL_RenderCopyExF(renderer_, tex, nullptr, &above, 0, nullptr, SDL_FLIP_VERTICAL);
  }
  context.NoteDraw(DrawCall::Kind::Copy);
  context.NoteDraw(DrawCall::Kind::Copy);
}

void Renderer::Draw() {
  Engine& engine = Engine::Current();
  Camera* camera = Camera::main();
  RenderContext context(renderer_, outputWidth(), outputHeight(), camera);
  context.SetObserver(&drawObserver_);
  context.SetFrame(framesRendered_);
  context.SetMeshScratch(&meshScratch_);
  context.SetSolidFills(fills_.get());

  // Kept from frame to frame, so a steady scene draws without allocating.
  world_.clear();
  ui_.clear();
  engine.ForEachActive<Renderable>([this](Renderable& r) {
    if (!r.isActiveAndEnabled()) return;
    if (r.IsInterface()) {
      ui_.emplace_back(&r);
    } else {
      world_.push_back({&r, r.sortingOrder, world_.size()});
    }
  });
  // By sorting order; equal orders keep the engine's order.
  std::sort(world_.begin(), world_.end(), [](const SortedRenderable& a, const SortedRenderable& b) {
    return a.order != b.order ? a.order < b.order : a.index < b.index;
  });
  // Whatever the topmost opaque picture covering the whole view hides is not drawn:
  // neither the world under it nor the view's fill (nor, when the view is the
  // whole output, the clear). An interface fill covering the view (a full-screen
  // overlay's backdrop) hides the world and the interface under it as well.
  const SDL_Rect viewport = context.viewport();
  size_t firstUi = 0;
  bool uiCovers = false;
  for (size_t i = ui_.size(); i-- > 0;) {
    Renderable* live = ui_[i].Get();
    if (live && live->CoversOpaquely(context, viewport)) {
      firstUi = i;
      uiCovers = true;
      break;
    }
  }
  size_t firstWorld = uiCovers ? world_.size() : 0;
  for (size_t i = world_.size(); !uiCovers && i-- > 0;) {
    if (world_[i].renderable->CoversOpaquely(context, viewport)) {
      firstWorld = i;
      break;
    }
  }
  const bool viewCovered =
      uiCovers || (!world_.empty() && world_[firstWorld].renderable->CoversOpaquely(context, viewport));

  SDL_RenderSetViewport(renderer_, nullptr);
  const bool viewIsOutput = viewport.x <= 0 && viewport.y <= 0 && viewport.w >= outputWidth() &&
                            viewport.h >= outputHeight();
  if (!(viewCovered && viewIsOutput)) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    context.NoteDraw(DrawCall::Kind::Clear);
  }
  if (camera) DrawLetterbox(context, *camera);
  if (!viewCovered) {
    Color bg = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
    SDL_RenderFillRect(renderer_, &viewport);
    context.NoteDraw(DrawCall::Kind::Fill);
  }
  SDL_RenderSetClipRect(renderer_, &viewport);

  for (size_t i = firstWorld; i < world_.size(); ++i) {
    if (Renderable* live = world_[i].renderable.Get()) {
      context.SetSource(live);
      live->Draw(context);
    }
  }
  // The item of a clipping rect (a scroll view's cell) the last renderables
  // belonged to, and whether it lies wholly outside the clip: an item's
  // renderables come one after another, so each item is placed once a frame.
  const UiRect* lastItem = nullptr;
  bool lastItemOut = false;
  // Items side by side share their clip, worked out once for all of them.
  ItemHolder holder;
  for (size_t i = firstUi; i < ui_.size(); ++i) {
    Renderable* live = ui_[i].Get();
    if (!live) continue;
    context.SetSource(live);
    const UiRect* rect = live->gameObject().GetComponent<UiRect>();
    if (const UiRect* item = rect ? rect->ClippedItem() : nullptr) {
      // Judged by its cell: a long list's cells each lie wholly in or out of view.
      const UiRect* cell = CellUnder(*rect, *item);
      if (cell != lastItem) {
        lastItem = cell;
        if (cell->gameObject().parent() != holder.object) holder.Take(*cell);
        lastItemOut = holder.Outside(*cell);
      }
      if (lastItemOut) continue;
    }
    std::optional<Rect> clip = rect ? rect->ClipRect() : std::nullopt;
    if (!clip) {
      live->Draw(context);
      continue;
    }
    // Inside a clipping rect (a scroll view): drawn only there, and not at
    // all when out of it (a cell scrolled away costs no draw and bakes nothing).
    if (live->gameObject().transform().rotation() == 0 && !Overlap(rect->canvasRect(), *clip)) continue;
    Vec2 a = context.CanvasToPixels({clip->x, clip->y});
    Vec2 b = context.CanvasToPixels({clip->x + clip->width, clip->y + clip->height});
    SDL_Rect pixels{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)), 0, 0};
    pixels.w = static_cast<int>(std::ceil(b.x)) - pixels.x;
    pixels.h = static_cast<int>(std::ceil(b.y)) - pixels.y;
    SDL_Rect visible;
    if (!SDL_IntersectRect(&pixels, &viewport, &visible)) continue;
    SDL_RenderSetClipRect(renderer_, &visible);
    live->Draw(context);
    SDL_RenderSetClipRect(renderer_, &viewport);
  }
  context.SetSource(nullptr);
  for (auto& pass : interfacePasses_) pass(context);
  if (overlay_) overlay_(context);
  SDL_RenderSetClipRect(renderer_, nullptr);
  drawsLastFrame_ = context.draws();
  // Pictures kept at a drawn size go a second after they were last drawn (their screen closed).
  if (framesRendered_ % kTrimEvery == 0) {
    if (TextureCache* cache = TextureCache::SharedIfMade()) {
      cache->TrimDrawnAt(framesRendered_, kKeptUndrawn);
      cache->StoreWaitingAhead();
    }
  }
  ++framesRendered_;
}

void Renderer::Render() {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 start = SDL_GetPerformanceCounter();
  Draw();
  const Uint64 drawn = SDL_GetPerformanceCounter();
  lastDrawSeconds_ = static_cast<double>(drawn - start) / frequency;
  lastPresentSeconds_ = 0;
  if (!window_) return;
  SDL_RenderPresent(renderer_);
  lastPresentSeconds_ = static_cast<double>(SDL_GetPerformanceCounter() - drawn) / frequency;
}

bool Renderer::SaveScreenshot(const std::string& path) {
  Draw();
  int w = outputWidth(), h = outputHeight();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) {
    Log::Error("Cannot capture the screenshot \"" + path + "\": " + SDL_GetError());
    return false;
  }
  std::string why;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  if (!ok) why = SDL_GetError();
  if (ok) ok = WritePng(shot, path, why);
  if (!ok) Log::Error("Cannot write the screenshot \"" + path + "\": " + why);
  SDL_FreeSurface(shot);
  if (window_) SDL_RenderPresent(renderer_);
  return ok;
}

Color32 Renderer::PixelAt(int x, int y) const {
  // Transparent black answers for a point outside the surface, and for any point when there is no
  // off-screen surface.
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
  Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
  return {r, g, b, a};
}

}  // namespace engine
