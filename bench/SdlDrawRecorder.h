// SdlDrawRecorder: takes the place of SDL's drawing calls in the program that
// includes it (include it in exactly one source file) and, while a recording
// runs, writes down every call made on one renderer and its textures: the
// clears, fills, copies and meshes, and the state calls between them (draw
// colour and blend mode, texture colour, alpha, blend and scale modes, clip
// rectangle, viewport). Every call still goes on to SDL at once. Calls made
// while the renderer draws into a texture (a mesh being baked) are not
// written down: they do not reach the screen. It also notes which textures
// changed their pixels or went away, so a replayer knows which copies it
// holds are out of date.
//
// The functions defined here win over libSDL2's for every call the program
// (and the static libraries linked into it) makes; the real ones are looked
// up with dlsym(RTLD_NEXT).
#pragma once

#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace bench {

// One SDL call as made, with what it was given.
struct RecordedCall {
  enum class Kind {
    Clear,
    FillRect,
    FillRectF,
    Copy,
    CopyF,
    CopyEx,
    CopyExF,
    Geometry,
    DrawColor,
    DrawBlendMode,
    TextureColorMod,
    TextureAlphaMod,
    TextureBlendMode,
    TextureScaleMode,
    ClipRect,
    Viewport,
  };
  Kind kind = Kind::Clear;
  SDL_Texture* texture = nullptr;
  bool hasSrc = false, hasDst = false, hasCenter = false;
  SDL_Rect src{}, rect{};  // rect: the integer destination, fill, clip or viewport
  SDL_FRect dst{};
  double angle = 0;
  SDL_FPoint center{};
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color color{};  // draw colour, colour mod (rgb) or alpha mod (a)
  int mode = 0;       // blend or scale mode
  int firstVertex = 0, vertices = 0, firstIndex = 0, indices = 0;  // hasSrc: indices given
};

// The calls of one recording, in order.
struct Recording {
  std::vector<RecordedCall> calls;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  void Clear() {
    calls.clear();
    vertices.clear();
    indices.clear();
  }
};

namespace recorder {
inline SDL_Renderer* g_renderer = nullptr;  // the renderer being recorded, nullptr: none
inline Recording* g_into = nullptr;
inline bool g_toTexture = false;  // the recorded renderer draws into a texture
// Pixels changed or texture destroyed; room kept so noting one allocates nothing.
inline std::vector<SDL_Texture*> g_changed = [] {
  std::vector<SDL_Texture*> v;
  v.reserve(4096);
  return v;
}();
inline void NoteChanged(SDL_Texture* t) {
  if (g_changed.size() < g_changed.capacity()) g_changed.push_back(t);
}

template <class Fn>
Fn Real(const char* name) {
  void* f = dlsym(RTLD_NEXT, name);
  if (!f) {
    std::fprintf(stderr, "The draw recorder cannot find SDL's %s\n", name);
    std::abort();
  }
  return reinterpret_cast<Fn>(f);
}

inline bool Records(SDL_Renderer* r) { return g_into && r == g_renderer && !g_toTexture; }
inline bool RecordsTexture() { return g_into && !g_toTexture; }
inline RecordedCall& Add(RecordedCall::Kind kind) {
  g_into->calls.push_back({});
  g_into->calls.back().kind = kind;
  return g_into->calls.back();
}
// Notes whether a rectangle (SDL_Rect or SDL_FRect) was given, and keeps it.
template <class R>
void Rect(const R* r, bool& has, R& into) {
  has = r != nullptr;
  if (r) into = *r;
}
}  // namespace recorder

// Records every call made on `renderer` into `into` from now until StopRecording.
inline void StartRecording(SDL_Renderer* renderer, Recording& into) {
  recorder::g_renderer = renderer;
  recorder::g_into = &into;
}
inline void StopRecording() { recorder::g_into = nullptr; }

// Textures whose pixels changed (drawn into, updated) or that were destroyed
// since the last call, into `into` (its room is kept for the next call).
inline void TakeChangedTextures(std::vector<SDL_Texture*>& into) {
  into.clear();
  if (into.capacity() < recorder::g_changed.capacity()) into.reserve(recorder::g_changed.capacity());
  into.swap(recorder::g_changed);
}

}  // namespace bench

#define BENCH_REAL(name) static const auto real = bench::recorder::Real<decltype(&name)>(#name)

extern "C" {

int SDL_RenderClear(SDL_Renderer* r) {
  BENCH_REAL(SDL_RenderClear);
  if (bench::recorder::Records(r)) bench::recorder::Add(bench::RecordedCall::Kind::Clear);
  return real(r);
}

int SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
  BENCH_REAL(SDL_RenderFillRect);
  if (bench::recorder::Records(r)) {
    auto& c = bench::recorder::Add(bench::RecordedCall::Kind::FillRect);
    bench::recorder::Rect(rect, c.hasDst, c.rect);
  }
  return real(r, rect);
}

int SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
  BENCH_REAL(SDL_RenderFillRectF);
  if (bench::recorder::Records(r)) {
    auto& c = bench::recorder::Add(bench::RecordedCall::Kind::FillRectF);
    bench::recorder::Rect(rect, c.hasDst, c.dst);
  }
  return real(r, rect);
}

int SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
  BENCH_REAL(SDL_RenderCopy);
  if (bench::recorder::Records(r)) {
    auto& c = bench::recorder::Add(bench::RecordedCall::Kind::Copy);
    c.texture = t;
    bench::recorder::Rect(src, c.hasSrc, c.src);
    bench::recorder::Rect(dst, c.hasDst, c.rect);
  }
  return real(r, t, src, dst);
}

int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
  BENCH_REAL(SDL_RenderCopyF);
  if (bench::recorder::Records(r)) {
    auto& c = bench::recorder::Add(bench::RecordedCall::Kind::CopyF);
    c.texture = t;
    bench::recorder::Rect(src, c.hasSrc, c.src);
    bench::recorder::Rect(dst, c.hasDst, c.dst);
  }
  return real(r, t, src, dst);
}

int SDL_RenderCopyEx(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst, const double angle,
                     const SDL_Point* center, const SDL_RendererFlip flip) {
  BENCH_REAL(SDL_RenderCopyEx);
  if (bench::recorder::Records(r)) {
    auto& c = bench::recorder::Add(bench::RecordedCall::Kind::CopyEx);
    c.texture = t;
    bench::recorder::Rect(src, c.hasSrc, c.src);
    bench::recorder::Rect(dst, c.hasDst, c.rect);
    c.angle = angle;
    c.hasCenter = center != nullptr;
    if (center) c.center = {static_cast<float>(center->x), static_cast<float>(center->y)};
    c.flip = flip;
  }
  return real(r, t, src, dst, angle, center, flip);
}

int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst,
                      const double angle, const SDL_FPoint* center, const SDL_RendererFlip flip) {
  BENCH_REAL(SDL_RenderCopyExF);
  if (bench::recorder::Records(r)) {
    auto& c = bench::recorder::Add(bench::RecordedCall::Kind::CopyExF);
    c.texture = t;
    bench::recorder::Rect(src, c.hasSrc, c.src);
    bench::recorder::Rect(dst, c.hasDst, c.dst);
    c.angle = angle;
    c.hasCenter = center != nullptr;
    if (center) c.center = *center;
    c.flip = flip;
  }
  return real(r, t, src, dst, angle, center, flip);
}

int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) {
  BENCH_REAL(SDL_RenderGeometry);
  if (bench::recorder::Records(r)) {
    bench::Recording& into = *bench::recorder::g_into;
    auto& c = bench::recorder::Add(bench::RecordedCall::Kind::Geometry);
    c.texture = t;
    c.firstVertex = static_cast<int>(into.vertices.size());
    c.vertices = vertexCount;
    into.vertices.insert(into.vertices.end(), vertices, vertices + vertexCount);
    c.hasSrc = indices != nullptr;
    c.firstIndex = static_cast<int>(into.indices.size());
    c.indices = indexCount;
    if (indices) into.indices.insert(into.indices.end(), indices, indices + indexCount);
  }
  return real(r, t, vertices, vertexCount, indices, indexCount);
}

int SDL_SetRenderDrawColor(SDL_Renderer* r, Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha) {
  BENCH_REAL(SDL_SetRenderDrawColor);
  if (bench::recorder::Records(r)) bench::recorder::Add(bench::RecordedCall::Kind::DrawColor).color = {red, green, blue, alpha};
  return real(r, red, green, blue, alpha);
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* r, SDL_BlendMode mode) {
  BENCH_REAL(SDL_SetRenderDrawBlendMode);
  if (bench::recorder::Records(r)) bench::recorder::Add(bench::RecordedCall::Kind::DrawBlendMode).mode = mode;
  return real(r, mode);
}

int SDL_SetTextureColorMod(SDL_Texture* t, Uint8 red, Uint8 green, Uint8 blue) {
  BENCH_REAL(SDL_SetTextureColorMod);
  if (bench::recorder::RecordsTexture()) {
    auto& c = bench::recorder::Add(bench::RecordedCall::Kind::TextureColorMod);
    c.texture = t;
    c.color = {red, green, blue, 255};
  }
  return real(t, red, green, blue);
}

int SDL_SetTextureAlphaMod(SDL_Texture* t, Uint8 alpha) {
  BENCH_REAL(SDL_SetTextureAlphaMod);
  if (bench::recorder::RecordsTexture()) {
    auto& c = bench::recorder::Add(bench::RecordedCall::Kind::TextureAlphaMod);
    c.texture = t;
    c.color.a = alpha;
  }
  return real(t, alpha);
}

int SDL_SetTextureBlendMode(SDL_Texture* t, SDL_BlendMode mode) {
  BENCH_REAL(SDL_SetTextureBlendMode);
  if (bench::recorder::RecordsTexture()) {
    auto& c = bench::recorder::Add(bench::RecordedCall::Kind::TextureBlendMode);
    c.texture = t;
    c.mode = mode;
  }
  return real(t, mode);
}

int SDL_SetTextureScaleMode(SDL_Texture* t, SDL_ScaleMode mode) {
  BENCH_REAL(SDL_SetTextureScaleMode);
  if (bench::recorder::RecordsTexture()) {
    auto& c = bench::recorder::Add(bench::RecordedCall::Kind::TextureScaleMode);
    c.texture = t;
    c.mode = mode;
  }
  return real(t, mode);
}

int SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* rect) {
  BENCH_REAL(SDL_RenderSetClipRect);
  if (bench::recorder::Records(r)) {
    auto& c = bench::recorder::Add(bench::RecordedCall::Kind::ClipRect);
    bench::recorder::Rect(rect, c.hasDst, c.rect);
  }
  return real(r, rect);
}

int SDL_RenderSetViewport(SDL_Renderer* r, const SDL_Rect* rect) {
  BENCH_REAL(SDL_RenderSetViewport);
  if (bench::recorder::Records(r)) {
    auto& c = bench::recorder::Add(bench::RecordedCall::Kind::Viewport);
    bench::recorder::Rect(rect, c.hasDst, c.rect);
  }
  return real(r, rect);
}

int SDL_SetRenderTarget(SDL_Renderer* r, SDL_Texture* t) {
  BENCH_REAL(SDL_SetRenderTarget);
  if (r == bench::recorder::g_renderer) bench::recorder::g_toTexture = t != nullptr;
  if (t) bench::recorder::NoteChanged(t);
  return real(r, t);
}

int SDL_UpdateTexture(SDL_Texture* t, const SDL_Rect* rect, const void* pixels, int pitch) {
  BENCH_REAL(SDL_UpdateTexture);
  bench::recorder::NoteChanged(t);
  return real(t, rect, pixels, pitch);
}

void SDL_DestroyTexture(SDL_Texture* t) {
  BENCH_REAL(SDL_DestroyTexture);
  bench::recorder::NoteChanged(t);
  real(t);
}

}  // extern "C"

#undef BENCH_REAL
