#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/TextRaster.h"

namespace engine {
namespace {

// The painted part of a 32-bit surface: rows and columns with any alpha.
SDL_Rect InkBounds(SDL_Surface& surface) {
  // ARGB8888 puts alpha in the top eight bits whatever the source layout was, which the shift
  // below relies on. If the conversion fails, the whole surface counts as ink, so the text is
  // still drawn, only uncropped.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return {0, 0, surface.w, surface.h};
  int minX = argb->w, minY = argb->h, maxX = -1, maxY = -1;
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      if ((row[x] >> 24) == 0) continue;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  if (maxX < 0) return {0, 0, 0, 0};
  // Both ends are inclusive: columns 3 to 7 give a width of 5.
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

}  // namespace

TextLabel::~TextLabel() { Release(); }

void TextLabel::OnDisable() {
  Graphic::OnDisable();
  Release();
}

// Clearing rasteredFor_ makes the next Rasterise with a renderer rebuild even when text, size and
// face are unchanged.
void TextLabel::Release() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  owner_ = nullptr;
  rasteredFor_ = nullptr;
}

// Searches for the size by measuring. With limits 10 and 40, a 100 by 50 box and text that
// measures 200 by 48 at 40, the ratio is 0.5, so the search starts at 20, then steps down while
// too big or up while the next size still fits.
int TextLabel::FitSize(Vec2 box) const {
  const int low = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
  const int high = std::max(low, resizeTextMaxSize);
  if (text.empty()) return high;
  auto measure = [&](int size, int& w, int& h) { return TextRaster::Measure(face, size, text, w, h); };
  auto fits = [&](int size) {
    int w = 0, h = 0;
    return measure(size, w, h) && w <= box.x && h <= box.y;
  };
  int w = 0, h = 0;
  if (!measure(high, w, h)) return high;
  if (w <= box.x && h <= box.y) return high;
  // Type scales nearly linearly: start from the proportional guess, then settle.
  float ratio = std::min(w > 0 ? box.x / w : 1.0f, h > 0 ? box.y / h : 1.0f);
  int size = std::clamp(static_cast<int>(std::floor(high * ratio)), low, high - 1);
  while (size > low && !fits(size)) --size;
  while (size + 1 < high && fits(size + 1)) ++size;
  return size;
}

bool TextLabel::Rasterise(int pixelSize, float scale, SDL_Renderer* renderer) {
  const bool lines = text.find('\n') != std::string::npos;
  bool same = rasterText_ == text && rasterPixelSize_ == pixelSize && rasterFace_ == face &&
              (!lines || rasterAlign_ == align);
  // A call without a renderer accepts a matching raster as it is; one with a renderer also needs
  // the raster to have been made for that renderer.
  if (same && (!renderer || rasteredFor_ == renderer)) return false;
  Release();
  rasteredFor_ = renderer;
  rasterText_ = text;
  rasterPixelSize_ = pixelSize;
  rasterFace_ = face;
  rasterAlign_ = align;
  rasterScale_ = scale;
  surfaceW_ = surfaceH_ = 0;
  ink_ = {0, 0, 0, 0};
  if (text.empty() || pixelSize < 1) return true;
  // Rendered white; the colour is the vertices' so colour changes are free.
  const auto lineAlign = align == Align::Left    ? TextRaster::Align::Left
                         : align == Align::Right ? TextRaster::Align::Right
                                                 : TextRaster::Align::Center;
  SDL_Surface* surface = TextRaster::Render(face, pixelSize, text, lineAlign);
  if (!surface) return true;
  ++rasterisations_;
  surfaceW_ = surface->w;
  surfaceH_ = surface->h;
  ink_ = InkBounds(*surface);
  if (renderer && ink_.w > 0 && ink_.h > 0) {
    // The texture holds only the ink, so the quad samples it whole (0..1):
    // no texture coordinate falls between texels for a renderer to round.
    SDL_Surface* inked = SDL_CreateRGBSurfaceWithFormat(0, ink_.w, ink_.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (inked) {
      // Plain copying keeps white and alpha as rendered; blending onto the zeroed surface would
      // darken the soft edges.
      SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(surface, &ink_, inked, nullptr);
      texture_ = SDL_CreateTextureFromSurface(renderer, inked);
      owner_ = texture_ ? renderer : nullptr;
      SDL_FreeSurface(inked);
    }
    if (!texture_) rasteredFor_ = nullptr;
  }
  SDL_FreeSurface(surface);
  return true;
}

bool TextLabel::PrepareMesh(const RenderContext* context) {
  const UiRect* rect = gameObject().GetComponent<UiRect>();
  const Vec2 box = rect ? rect->size() : Vec2{};
  // Compared in place: a copy of a long text each frame would allocate.
  const bool same = layoutKnown_ && layout_.text == text && layout_.fontSize == fontSize && layout_.face == face &&
                    layout_.bestFit == resizeTextForBestFit && layout_.minSize == resizeTextMinSize &&
                    layout_.maxSize == resizeTextMaxSize && layout_.size == box;
  bool changed = !same || align != builtAlign_;
  if (!same) {
    const Layout now{text, fontSize, face, resizeTextForBestFit, resizeTextMinSize, resizeTextMaxSize, box};
    layout_ = now;
    layoutKnown_ = true;
    if (resizeTextForBestFit) {
      sizeUsed_ = FitSize(now.size);
      layoutSize_ = static_cast<float>(sizeUsed_);
    } else {
      sizeUsed_ = static_cast<int>(std::lround(fontSize));
      layoutSize_ = fontSize;
    }
  }
  builtAlign_ = align;
  const float scale = context ? context->canvasScale() : 1.0f;
  const int pixelSize = static_cast<int>(std::lround(layoutSize_ * scale));
  if (Rasterise(pixelSize, scale, context ? context->sdl() : nullptr)) changed = true;
  return changed;
}

void TextLabel::OnPopulateMesh(VertexHelper& vh) {
  if (ink_.w <= 0 || ink_.h <= 0 || rasterScale_ <= 0) return;
  const Rect r = LocalRect();
  const float w = surfaceW_ / rasterScale_, h = surfaceH_ / rasterScale_;
  const float x = align == Align::Left ? r.x : align == Align::Right ? r.x + r.width - w : r.x + (r.width - w) / 2;
  const float top = r.y + (r.height + h) / 2;  // the line box is centred vertically
  // Ink rows count down from the surface's top while y grows upwards. With top 32.5, scale 2, ink
  // y 10 and ink height 30, the quad's bottom is 32.5 - 40 / 2 = 12.5 and its height 15.
  const Rect quad{x + ink_.x / rasterScale_, top - (ink_.y + ink_.h) / rasterScale_, ink_.w / rasterScale_,
                  ink_.h / rasterScale_};
  AddRectQuad(vh, quad, {0, 0, 1, 1}, ToColor32(color));
}

}  // namespace engine
