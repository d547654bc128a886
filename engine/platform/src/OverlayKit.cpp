#include "OverlayKit.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/TextRaster.h"
#include "engine/ui/Image.h"

namespace engine::overlay {

SceneObject& Node(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size) {
  SceneObject& node = SceneObject::Create(name, &parent);
  node.AddComponent<UiRect>().Place({0.5f, 0.5f}, position, size);
  return node;
}

const Texture* GlassTexture(const std::string& key, Vec2 size, Color border, float glow, float corner, Color fillTop,
                            Color fillBottom) {
  if (!Renderer::Current()) return nullptr;
  // Drawn at half resolution: soft light needs no more.
  int w = static_cast<int>(size.x / 2), h = static_cast<int>(size.y / 2);
  return TextureCache::Shared().Get(key, [w, h, border, glow, corner, fillTop, fillBottom] {
    ProceduralArt::PanelStyle style;
    style.fillTop = fillTop;
    style.fillBottom = fillBottom;
    style.border = border;
    style.borderWidth = 3;
    style.glowWidth = glow;
    style.cornerRadius = std::min(corner, h / 2.0f - glow - 2);
    return ProceduralArt::RoundedRect(w, h, style);
  });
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
