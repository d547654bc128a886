#include "SolidFills.h"

#include <algorithm>

namespace engine {
namespace {
// Rows of one strip: a full-screen fill is a few dozen copies.
constexpr int kStripRows = 32;
}  // namespace

SolidFills::~SolidFills() { Release(); }

void SolidFills::Release() {
  for (Strip& strip : strips_) {
    if (strip.texture) SDL_DestroyTexture(strip.texture);
    strip = Strip{};
  }
}

SDL_Texture* SolidFills::StripFor(SDL_Renderer* renderer, SDL_Color colour, int width) {
  const Uint32 rgb = (Uint32{colour.r} << 16) | (Uint32{colour.g} << 8) | colour.b;
  ++uses_;
  Strip* oldest = &strips_[0];
  for (Strip& strip : strips_) {
    if (strip.texture && strip.rgb == rgb && strip.width >= width) {
      strip.lastUse = uses_;
      return strip.texture;
    }
    if (strip.lastUse < oldest->lastUse) oldest = &strip;
  }
  if (oldest->texture) SDL_DestroyTexture(oldest->texture);
  *oldest = Strip{};
  // Opaque and without an alpha channel: SDL then blends it by the alpha mod alone.
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, kStripRows, 32, SDL_PIXELFORMAT_RGB888);
  if (!pixels) return nullptr;
  SDL_FillRect(pixels, nullptr, SDL_MapRGB(pixels->format, colour.r, colour.g, colour.b));
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, pixels);
  SDL_FreeSurface(pixels);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  *oldest = Strip{texture, rgb, width, uses_};
  return texture;
}

bool SolidFills::Fill(SDL_Renderer* renderer, const SDL_FRect& rect, SDL_Color colour) {
  // SDL's software renderer places a fill by truncating, as it does a copy.
  const int x = static_cast<int>(rect.x), y = static_cast<int>(rect.y);
  const int w = static_cast<int>(rect.w), h = static_cast<int>(rect.h);
  if (w <= 0 || h <= 0) return true;
  int outputW = 0, outputH = 0;
  if (SDL_GetRendererOutputSize(renderer, &outputW, &outputH) != 0) return false;
  if (w > outputW) return false;
  SDL_Texture* strip = StripFor(renderer, colour, outputW);
  if (!strip) return false;
  SDL_SetTextureAlphaMod(strip, colour.a);
  for (int row = 0; row < h; row += kStripRows) {
    const int rows = std::min(kStripRows, h - row);
    const SDL_Rect src{0, 0, w, rows};
    const SDL_Rect dst{x, y + row, w, rows};
    // Once a row is down the fill is under way: a later failure is not filled again on top.
    if (SDL_RenderCopy(renderer, strip, &src, &dst) != 0 && row == 0) return false;
  }
  return true;
}

}  // namespace engine
