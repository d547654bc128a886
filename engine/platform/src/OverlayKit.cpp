#include "OverlayKit.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/RunSlot.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/TextRaster.h"
#include "engine/ui/Image.h"

namespace engine::overlay {
namespace {
// Overlays alive, by the prefix of their pictures' names.
struct LiveOverlays {
  std::map<std::string, int> byPrefix;
};
}  // namespace

OverlayPictures::OverlayPictures(std::string prefix) : prefix_(std::move(prefix)) {
  ++RunSlot<OverlayPictures, LiveOverlays>::Get("an overlay").byPrefix[prefix_];
}

OverlayPictures::~OverlayPictures() {
  LiveOverlays* live = RunSlot<OverlayPictures, LiveOverlays>::Peek();
  if (!live || --live->byPrefix[prefix_] > 0) return;
  Renderer* renderer = Renderer::Current();
  TextureCache* cache = TextureCache::SharedIfMade();
  if (renderer && cache) cache->ReleaseStartingWith(renderer->sdl(), prefix_);
}

SceneObject& Node(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size) {
  SceneObject& node = SceneObject::Create(name, &parent);
  node.AddComponent<UiRect>().Place({0.5f, 0.5f}, position, size);
  return node;
}

namespace {

// Glass is painted at half the reference resolution: soft light needs no more.
constexpr float kGlassScale = 2;

ProceduralArt::PanelStyle GlassStyle(int height, Color border, float glow, float corner, Color fillTop,
                                     Color fillBottom) {
  ProceduralArt::PanelStyle style;
  style.fillTop = fillTop;
  style.fillBottom = fillBottom;
  style.border = border;
  style.borderWidth = 3;
  style.glowWidth = glow;
  style.cornerRadius = std::min(corner, height / 2.0f - glow - 2);
  return style;
}

const Texture* PaintedGlass(const std::string& key, int w, int h, const ProceduralArt::PanelStyle& style) {
  if (!Renderer::Current()) return nullptr;
  return TextureCache::Shared().Get(key, [w, h, style] { return ProceduralArt::RoundedRect(w, h, style); });
}

}  // namespace

const Texture* GlassTexture(const std::string& key, Vec2 size, Color border, float glow, float corner, Color fillTop,
                            Color fillBottom) {
  const int w = static_cast<int>(size.x / kGlassScale), h = static_cast<int>(size.y / kGlassScale);
  return PaintedGlass(key, w, h, GlassStyle(h, border, glow, corner, fillTop, fillBottom));
}

void WideGlass(SceneObject& object, const std::string& key, Vec2 size, Color border, float glow, float corner,
               Color fallback) {
  const int w = static_cast<int>(size.x / kGlassScale), h = static_cast<int>(size.y / kGlassScale);
  const ProceduralArt::PanelStyle style = GlassStyle(h, border, glow, corner, kGlassTop, kGlassBottom);
  // Each end: the glow, the rounded corner and a pixel's margin; then a few columns that stretch.
  const int end = static_cast<int>(std::ceil(style.glowWidth + 1 + std::max(style.cornerRadius, 0.0f) + 2));
  constexpr int kMiddle = 8;
  const int narrow = 2 * end + kMiddle;
  if (!Renderer::Current() || narrow >= w) {
    Glass(object, PaintedGlass(key, w, h, style), fallback);
    return;
  }
  // The narrow panel is painted once, when the first of its three parts is made.
  SurfacePtr painted;
  auto part = [&](int x, int width) {
    return [&painted, x, width, narrow, h, style]() -> SurfacePtr {
      if (!painted) painted = ProceduralArt::RoundedRect(narrow, h, style);
      SurfacePtr cut(SDL_CreateRGBSurfaceWithFormat(0, width, h, 32, painted->format->format));
      if (!cut) return nullptr;
      SDL_SetSurfaceBlendMode(painted.get(), SDL_BLENDMODE_NONE);
      SDL_Rect from{x, 0, width, h};
      SDL_BlitSurface(painted.get(), &from, cut.get(), nullptr);
      return cut;
    };
  };
  const float endSize = end * kGlassScale, half = size.x / 2;
  struct Piece {
    const char* name;
    float x, width;
    int from, columns;
  };
  for (const Piece& piece : {Piece{"GlassLeft", -half + endSize / 2, endSize, 0, end},
                             Piece{"GlassMiddle", 0, size.x - 2 * endSize, end, kMiddle},
                             Piece{"GlassRight", half - endSize / 2, endSize, end + kMiddle, end}}) {
    SceneObject& node = Node(object, piece.name, {piece.x, 0}, {piece.width, size.y});
    Glass(node, TextureCache::Shared().Get(key + ":" + piece.name, part(piece.from, piece.columns)), fallback);
  }
}

Image& Glass(SceneObject& object, const Texture* texture, Color fallback) {
  auto& image = object.AddComponent<Image>();
  image.texture = texture ? texture->sdl() : nullptr;
  image.color = texture ? Color{1, 1, 1, 1} : fallback;
  return image;
}

TextLabel& Label(SceneObject& parent, const std::string& name, const std::string& text, Vec2 position, Vec2 size,
                 float fontSize, Color color, TextLabel::Align align) {
  auto& label = Node(parent, name, position, size).AddComponent<TextLabel>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  label.align = align;
  return label;
}

float FitFontSize(const std::string& text, float size, float maxWidth, FontFace face) {
  float width = 0;
  int w = 0, h = 0;
  if (TTF_WasInit() && size >= 1 && TextRaster::Measure(face, static_cast<int>(size), text, w, h)) {
    width = static_cast<float>(w);
  } else {
    // No font to measure with (nothing is drawn then): a typical glyph width.
    size_t glyphs = 0;
    for (unsigned char c : text) glyphs += (c & 0xC0) != 0x80;
    width = 0.6f * size * static_cast<float>(glyphs);
  }
  // Whole sizes, rounded down: a label sets its type at a whole size, and one up would not fit.
  return width > maxWidth ? std::max(1.0f, std::floor(size * maxWidth / width)) : size;
}

std::string WrapToWidth(const std::string& text, float size, float maxWidth, FontFace face) {
  std::string out, line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && FitFontSize(longer, size, maxWidth, face) < size) {
      out += line + "\n";
      line = word;
    } else {
      line = longer;
    }
    start = end + 1;
  }
  return out + line;
}

}  // namespace engine::overlay
