#include "OverlayKit.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/JobPool.h"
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

// The pictures of one PaintAhead and what its job made of them.
struct PaintedAhead {
  std::vector<Painting> pictures;
  std::vector<SurfacePtr> made;
  std::vector<std::exception_ptr> failed;
  std::vector<bool> taken;
};

// The run's pictures painted ahead; going, it drops the jobs not begun and
// waits for those being run, which paint into what it shares with them.
struct OverlayPicturesAhead {
  OverlayPicturesAhead() = default;
  OverlayPicturesAhead(const OverlayPicturesAhead&) = delete;
  OverlayPicturesAhead& operator=(const OverlayPicturesAhead&) = delete;
  ~OverlayPicturesAhead() {
    for (const Batch& batch : batches) pool->Cancel(batch.job);
    for (const Batch& batch : batches) pool->Wait(batch.job);
  }
  struct Batch {
    JobPool::Handle job;
    std::shared_ptr<PaintedAhead> painted;
  };
  std::shared_ptr<JobPool> pool = JobPool::SharedForRun();
  std::vector<Batch> batches;
};

OverlayPicturesAhead& Ahead() {
  return EngineContext::Current("the overlays' pictures").Get<OverlayPicturesAhead>();
}

}  // namespace

void PaintAhead(std::vector<Painting> pictures) {
  Renderer* renderer = Renderer::Current();
  if (!renderer) return;
  auto painted = std::make_shared<PaintedAhead>();
  OverlayPicturesAhead& ahead = Ahead();
  auto pending = [&ahead](const std::string& key) {
    for (const OverlayPicturesAhead::Batch& batch : ahead.batches) {
      for (size_t i = 0; i < batch.painted->pictures.size(); ++i) {
        if (!batch.painted->taken[i] && batch.painted->pictures[i].key == key) return true;
      }
    }
    return false;
  };
  for (Painting& p : pictures) {
    if (!TextureCache::Shared().Find(renderer->sdl(), p.key) && !pending(p.key)) painted->pictures.push_back(std::move(p));
  }
  const size_t count = painted->pictures.size();
  if (count == 0) return;
  painted->made.resize(count);
  painted->failed.resize(count);
  painted->taken.resize(count);
  // A step each, so a run without worker threads paints them over several frames.
  std::vector<JobPool::Step> steps;
  for (size_t i = 0; i < count; ++i) {
    steps.push_back([painted, i] {
      try {
        painted->made[i] = painted->pictures[i].paint();
      } catch (...) {
        painted->failed[i] = std::current_exception();
      }
    });
  }
  ahead.batches.push_back({ahead.pool->Submit(std::move(steps)), painted});
}

const Texture* Picture(const Painting& picture) {
  Renderer* renderer = Renderer::Current();
  if (!renderer) return nullptr;
  TextureCache& cache = TextureCache::Shared();
  if (const Texture* made = cache.Find(renderer->sdl(), picture.key)) return made;
  OverlayPicturesAhead* ahead = EngineContext::PeekCurrent<OverlayPicturesAhead>();
  if (!ahead) return cache.Get(renderer->sdl(), picture.key, picture.paint);
  for (const OverlayPicturesAhead::Batch& batch : ahead->batches) {
    PaintedAhead& painted = *batch.painted;
    for (size_t i = 0; i < painted.pictures.size(); ++i) {
      if (painted.taken[i] || painted.pictures[i].key != picture.key) continue;
      ahead->pool->Wait(batch.job);
      if (batch.job->dropped()) break;  // nothing made: painted below
      painted.taken[i] = true;
      painted.pictures[i].paint = nullptr;  // with what it held (a panel its parts were cut from)
      return cache.Get(renderer->sdl(), picture.key, [&painted, i]() -> SurfacePtr {
        if (painted.failed[i]) std::rethrow_exception(painted.failed[i]);
        return std::move(painted.made[i]);
      });
    }
  }
  return cache.Get(renderer->sdl(), picture.key, picture.paint);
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

Painting WholeGlass(const std::string& key, int w, int h, const ProceduralArt::PanelStyle& style) {
  return {key, [w, h, style] { return ProceduralArt::RoundedRect(w, h, style); }};
}

// Each end of a wide glass panel: the glow, the rounded corner and a pixel's margin; then a few columns that stretch.
int GlassEnd(const ProceduralArt::PanelStyle& style) {
  return static_cast<int>(std::ceil(style.glowWidth + 1 + std::max(style.cornerRadius, 0.0f) + 2));
}
constexpr int kGlassMiddle = 8;
const char* const kGlassParts[3] = {"GlassLeft", "GlassMiddle", "GlassRight"};

}  // namespace

Painting GlassPicture(const std::string& key, Vec2 size, Color border, float glow, float corner, Color fillTop,
                      Color fillBottom) {
  const int w = static_cast<int>(size.x / kGlassScale), h = static_cast<int>(size.y / kGlassScale);
  return WholeGlass(key, w, h, GlassStyle(h, border, glow, corner, fillTop, fillBottom));
}

const Texture* GlassTexture(const std::string& key, Vec2 size, Color border, float glow, float corner, Color fillTop,
                            Color fillBottom) {
  return Picture(GlassPicture(key, size, border, glow, corner, fillTop, fillBottom));
}

std::vector<Painting> WideGlassPictures(const std::string& key, Vec2 size, Color border, float glow, float corner) {
  const int w = static_cast<int>(size.x / kGlassScale), h = static_cast<int>(size.y / kGlassScale);
  const ProceduralArt::PanelStyle style = GlassStyle(h, border, glow, corner, kGlassTop, kGlassBottom);
  const int end = GlassEnd(style), narrow = 2 * end + kGlassMiddle;
  if (narrow >= w) return {WholeGlass(key, w, h, style)};
  // The narrow panel is painted once, by the first of its parts made; they are made one after another.
  auto painted = std::make_shared<SurfacePtr>();
  const int from[3] = {0, end, end + kGlassMiddle}, columns[3] = {end, kGlassMiddle, end};
  std::vector<Painting> parts;
  for (int i = 0; i < 3; ++i) {
    parts.push_back({key + ":" + kGlassParts[i], [painted, x = from[i], width = columns[i], narrow, h, style]() -> SurfacePtr {
                       if (!*painted) *painted = ProceduralArt::RoundedRect(narrow, h, style);
                       SurfacePtr cut(SDL_CreateRGBSurfaceWithFormat(0, width, h, 32, (*painted)->format->format));
                       if (!cut) return nullptr;
                       SDL_SetSurfaceBlendMode(painted->get(), SDL_BLENDMODE_NONE);
                       SDL_Rect part{x, 0, width, h};
                       SDL_BlitSurface(painted->get(), &part, cut.get(), nullptr);
                       return cut;
                     }});
  }
  return parts;
}

void WideGlass(SceneObject& object, const std::string& key, Vec2 size, Color border, float glow, float corner,
               Color fallback) {
  const std::vector<Painting> pictures = WideGlassPictures(key, size, border, glow, corner);
  if (!Renderer::Current() || pictures.size() != 3) {
    Glass(object, Picture(pictures.front()), fallback);
    return;
  }
  const int h = static_cast<int>(size.y / kGlassScale);
  const float endSize = GlassEnd(GlassStyle(h, border, glow, corner, kGlassTop, kGlassBottom)) * kGlassScale;
  const float half = size.x / 2;
  const float x[3] = {-half + endSize / 2, 0, half - endSize / 2}, width[3] = {endSize, size.x - 2 * endSize, endSize};
  for (int i = 0; i < 3; ++i) {
    Glass(Node(object, kGlassParts[i], {x[i], 0}, {width[i], size.y}), Picture(pictures[static_cast<size_t>(i)]), fallback);
  }
}

Image& Glass(SceneObject& object, const Texture* texture, Color fallback) {
  auto& image = object.AddComponent<Image>();
  image.texture = texture ? texture->sdl() : nullptr;
  // White leaves the picture's own colours unchanged; the fallback colour is used only when it has
  // to fill the shape itself.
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
    // Counts UTF-8 characters, not bytes, by skipping continuation bytes, which have the form
    // 10xxxxxx.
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
