/*
 * Turns canvas units and world units into output pixels, and draws rectangles and textures through
 * SDL at the places so found. The constructor fits the viewport to the output once and derives a
 * single scale from it, on which the conversions rest. World points go through the camera into
 * canvas units first, then take the same path as interface ones. A drawing method that gets past
 * its early return ends in NoteDraw, which counts the draw and tells the observer.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/core/UiRect.h"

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
  // Taken from the rounded width, so the canvas's right edge falls on the viewport's right edge.
  scale_ = viewport_.w / UiRect::kReferenceWidth;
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
  SDL_FRect dst{a.x, a.y, r.width * scale_, r.height * scale_};
  // The blend mode belongs to the renderer, and Renderer::Draw sets it to NONE for the view's
  // fill; left so, a translucent rectangle would overwrite what is under it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
  SDL_RenderFillRectF(renderer_, &dst);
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

void RenderContext::DrawTextureWorldBlended(SDL_Texture* texture, Vec3 center, Vec2 size, Color color, float degrees,
                                            SDL_BlendMode blend, bool flipY) const {
  // With SDL_BLENDMODE_NONE the pixels are copied whatever their alpha, so only the other modes
  // may skip at alpha zero.
  if (!texture || (blend != SDL_BLENDMODE_NONE && Channel(color.a) == 0)) return;
  Vec2 c = WorldToPixels(center);
  float s = WorldScale();
  SDL_FRect dst{c.x - size.x * s / 2, c.y - size.y * s / 2, size.x * s, size.y * s};
  SDL_BlendMode previous = SDL_BLENDMODE_BLEND;
  // The texture's own mode is put back after the copy, because DrawTexture and DrawTextureWorld
  // draw with whichever mode it holds.
  SDL_GetTextureBlendMode(texture, &previous);
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
  SDL_SetTextureAlphaMod(texture, Channel(color.a));
  if (degrees == 0 && !flipY) {
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
  } else {
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, degrees, nullptr, flipY ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
  }
  SDL_SetTextureBlendMode(texture, previous);
  NoteDraw(DrawCall::Kind::Copy);
}

}  // namespace engine
