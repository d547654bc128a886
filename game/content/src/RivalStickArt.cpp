#include "game/content/RivalStickArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/TextureCache.h"
#include "game/content/GameArt.h"
#include "game/content/SkinArt.h"

namespace Quillon::Glidepuck {

float RivalStickArt::HueOf(engine::Color c) {
  const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
  const float span = high - low;
  if (span <= 0) return 0;
  float hue;
  if (high == c.r) {
    hue = std::fmod((c.g - c.b) / span, 6.0f);
  } else if (high == c.g) {
    hue = (c.b - c.r) / span + 2;
  } else {
    hue = (c.r - c.g) / span + 4;
  }
  hue *= 60;
  return hue < 0 ? hue + 360 : hue;
}

engine::Color RivalStickArt::TurnHue(engine::Color c, float degrees) {
  const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
  const float span = high - low;
  if (span <= 0) return c;  // greys and whites have no hue to turn
  float hue = std::fmod(HueOf(c) + degrees, 360.0f);
  if (hue < 0) hue += 360;
  // Back from hue, the same brightest and darkest channel.
  const float h = hue / 60;
  const float x = span * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h) % 6) {
    case 0: r = span, g = x; break;
    case 1: r = x, g = span; break;
    case 2: g = span, b = x; break;
    case 3: g = x, b = span; break;
    case 4: r = x, b = span; break;
    default: r = span, b = x; break;
  }
  return {r + low, g + low, b + low, c.a};
}

engine::SurfacePtr RivalStickArt::Paint(const std::string& look, engine::Color side) {
  engine::SurfacePtr picture = SkinArt::PaintStick(look);
  if (!picture || picture->format->format != SDL_PIXELFORMAT_RGBA32) return picture;
  const float turn = HueOf(side) - HueOf(SidePalette::Bottom);
  for (int y = 0; y < picture->h; ++y) {
    auto* pixel = static_cast<Uint8*>(picture->pixels) + static_cast<size_t>(y) * picture->pitch;
    for (int x = 0; x < picture->w; ++x, pixel += 4) {
      if (pixel[3] == 0) continue;
      const engine::Color turned = TurnHue({pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, 1}, turn);
      pixel[0] = static_cast<Uint8>(std::lround(std::clamp(turned.r, 0.0f, 1.0f) * 255));
      pixel[1] = static_cast<Uint8>(std::lround(std::clamp(turned.g, 0.0f, 1.0f) * 255));
      pixel[2] = static_cast<Uint8>(std::lround(std::clamp(turned.b, 0.0f, 1.0f) * 255));
    }
  }
  return picture;
}

const engine::Texture* RivalStickArt::Stick(const std::string& look, engine::Color side) {
  if (!SkinArt::IsStickLook(look)) return nullptr;
  char colour[48];
  std::snprintf(colour, sizeof colour, "%.3f,%.3f,%.3f", side.r, side.g, side.b);
  return engine::TextureCache::Shared().GetKept("skin:stick-rival:" + look + ":" + colour, GameArt::PainterVersion(),
                                                [look, side] { return Paint(look, side); });
}

}  // namespace Quillon::Glidepuck
