#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/core/UiRect.h"
#include "engine/render/Texture.h"
#include "SolidFills.h"

namespace engine {

// The smaller ratio wins, so the whole canvas fits and the spare room is split into two bars. An
// output twice the reference width at the reference height gives scale 1 and side bars of half the
// reference width each.
SDL_Rect LetterboxViewport(int w, int h) {
  float scale = std::min(w / UiRect::kReferenceWidth, h / UiRect::kReferenceHeight);
  int vw = static_cast<int>(std::lround(UiRect::kReferenceWidth * scale));
  int vh = static_cast<int>(std::lround(UiRect::kReferenceHeight * scale));
  return {(w - vw) / 2, (h - vh) / 2, vw, vh};
}

RenderContext::RenderContext(SDL_Renderer* renderer, int w, int h, const Camera* camera)
    : renderer_(renderer), camera_(camera), viewport_(LetterboxViewport(w, h)) {
  scale_ = viewport_.w / UiRect::kReferenceWidth;
  SDL_RendererInfo info{};
  software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Vec2 RenderContext::CanvasToPixels(Vec2 p) const { return {viewport_.x + p.x * scale_, viewport_.y + p.y * scale_}; }

Vec2 RenderContext::PixelsToCanvas(Vec2 p) const {
  return {(p.x - viewport_.x) / scale_, (p.y - viewport_.y) / scale_};
}

Vec2 RenderContext::WorldToPixels(Vec3 world) const {
  // Without a camera every world point lands in the middle of the view.
  if (!camera_) return CanvasToPixels({UiRect::kReferenceWidth / 2, UiRect::kReferenceHeight / 2});
  return CanvasToPixels(camera_->WorldToScreenPoint(world));
}

// Output pixels per world unit: the default 192 at a scale of 0.5 gives 96.
float RenderContext::WorldScale() const { return (camera_ ? camera_->PixelsPerUnit() : 192.0f) * scale_; }

namespace {
// Clamped before the cast, which would wrap outside 0 to 255. 0.5 becomes 128, and an alpha under
// about 0.002 rounds to 0, which the methods below treat as invisible.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

void RenderContext::NoteDraw(DrawCall::Kind kind) const {
  ++draws_;
  // Both the pointer and the callable behind it may be empty.
  if (observer_ && *observer_) (*observer_)(DrawCall{kind, source_});
}

void RenderContext::FillCanvasRect(const Rect& r, Color color) const {
  if (Channel(color.a) == 0) return;
  Vec2 a = CanvasToPixels({r.x, r.y});
  FillBlended({a.x, a.y, r.width * scale_, r.height * scale_},
              {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)});
}

void RenderContext::FillBlended(const SDL_FRect& rect, SDL_Color colour) const {
  // Below this many pixels SDL's own blend costs less than the copies' calls.
  constexpr float kLargeFill = 64 * 64;
  const bool large = rect.w * rect.h >= kLargeFill;
  if (!(software_ && fills_ && large && colour.a < 255 && fills_->Fill(renderer_, rect, colour))) {
    // At full strength the blend gives the colour itself; SDL blends it pixel by pixel all the same.
    SDL_SetRenderDrawBlendMode(renderer_, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRectF(renderer_, &rect);
  }
  NoteDraw(DrawCall::Kind::Fill);
}

void RenderContext::DrawTexture(SDL_Texture* texture, const Rect& r, Color color, float degrees) const {
  if (!texture || Channel(color.a) == 0) return;
  Vec2 a = CanvasToPixels({r.x, r.y});
  SDL_FRect dst{a.x, a.y, r.width * scale_, r.height * scale_};
  // Both mods stay on the texture after the copy, so they are set for each draw; otherwise the
  // last user's tint would show.
  SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
  SDL_SetTextureAlphaMod(texture, Channel(color.a));
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, degrees, nullptr, SDL_FLIP_NONE);
  NoteDraw(DrawCall::Kind::Copy);
}

void RenderContext::DrawTextureWorld(SDL_Texture* texture, Vec3 center, Vec2 size, Color color, float degrees) const {
  if (!texture || Channel(color.a) == 0) return;
  Vec2 c = WorldToPixels(center);
  float s = WorldScale();
  SDL_FRect dst{c.x - size.x * s / 2, c.y - size.y * s / 2, size.x * s, size.y * s};
  SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
  SDL_SetTextureAlphaMod(texture, Channel(color.a));
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, degrees, nullptr, SDL_FLIP_NONE);
  NoteDraw(DrawCall::Kind::Copy);
}

SDL_FRect RenderContext::WorldRect(Vec3 center, Vec2 size) const {
  Vec2 c = WorldToPixels(center);
  float s = WorldScale();
  return {c.x - size.x * s / 2, c.y - size.y * s / 2, size.x * s, size.y * s};
}

void RenderContext::DrawTextureWorldBlended(SDL_Texture* texture, Vec3 center, Vec2 size, Color color, float degrees,
                                            SDL_BlendMode blend, bool flipY) const {
  if (!texture || (blend != SDL_BLENDMODE_NONE && Channel(color.a) == 0)) return;
  CopyBlended(texture, nullptr, WorldRect(center, size), color, degrees, blend, flipY);
}

void RenderContext::DrawTextureWorldBlended(const Texture& texture, Vec3 center, Vec2 size, Color color,
                                            float degrees, SDL_BlendMode blend, bool flipY) const {
  if (!texture.sdl() || (blend != SDL_BLENDMODE_NONE && Channel(color.a) == 0)) return;
  SDL_FRect dst = WorldRect(center, size);
  SDL_Texture* drawn = texture.sdl();
  SDL_Rect part{};
  const SDL_Rect* source = nullptr;
  if (degrees == 0 && !flipY) {
    if (SDL_Texture* sized = AtDrawnSize(texture, dst, part, Channel(color.a) == 255)) {
      drawn = sized;
      source = &part;
    }
  }
  CopyBlended(drawn, source, dst, color, degrees, blend, flipY);
}

SDL_Texture* RenderContext::AtDrawnSize(const Texture& texture, SDL_FRect& dst, SDL_Rect& part, bool fullAlpha) const {
  if (!software_) return nullptr;
  // SDL's software renderer places and sizes a copy by truncating; the
  // picture stretched to that size lands on the same pixels.
  const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Texture* sized = texture.DrawnAt(w, h, frame_, fullAlpha);
  if (!sized) return nullptr;
  part = {0, 0, w, h};
  dst.w = static_cast<float>(w);
  dst.h = static_cast<float>(h);
  return sized;
}

void RenderContext::CopyBlended(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dst, Color color, float degrees,
                                SDL_BlendMode blend, bool flipY) const {
  SDL_BlendMode previous = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &previous);
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
  SDL_SetTextureAlphaMod(texture, Channel(color.a));
  if (degrees == 0 && !flipY) {
    SDL_RenderCopyF(renderer_, texture, source, &dst);
  } else {
    SDL_RenderCopyExF(renderer_, texture, source, &dst, degrees, nullptr, flipY ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
  }
  SDL_SetTextureBlendMode(texture, previous);
  NoteDraw(DrawCall::Kind::Copy);
}

}  // namespace engine
