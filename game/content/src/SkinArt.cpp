#include "game/content/SkinArt.h"

#include <algorithm>
#include <array>
#include <map>

#include "PaintedPictures.h"
#include "SkinPainters.h"
#include "engine/core/RunSlot.h"
#include "game/content/GameArt.h"
#include "engine/render/PictureStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace Quillon::Glidepuck {
namespace {

std::vector<std::string> NamesOf(const std::vector<skins::Look>& looks) {
  std::vector<std::string> names;
  for (const skins::Look& look : looks) names.emplace_back(look.name);
  return names;
}

const skins::Look* Find(const std::vector<skins::Look>& looks, const std::string& name) {
  auto it = std::find_if(looks.begin(), looks.end(), [&](const skins::Look& l) { return name == l.name; });
  return it == looks.end() ? nullptr : &*it;
}

const engine::Texture* Get(const char* kind, const std::vector<skins::Look>& looks, const std::string& name) {
  const skins::Look* look = Find(looks, name);
  if (!look) return nullptr;
  const std::string key = std::string("skin:") + kind + ":" + name;
  engine::TextureCache& cache = engine::TextureCache::Shared();
  // A run that keeps pictures on disk reads them from there; only without
  // one are they kept in memory for a later run of this process.
  if (cache.pictureStore()) return cache.GetKept(key, GameArt::PainterVersion(), look->paint);
  return cache.Get(key, [key, look] { return PaintedPictures::CopyOrPaint(key, look->paint); });
}

// How much smaller the store's previews are on each side than the pictures in
// play: a table a third (a 540 x 960 surface shown 260 x 462 on the 1080 x 1920
// canvas), a striker or puck face a half (256 shown 180 wide, 192 shown 212).
constexpr int kTablePreviewDivisor = 3;
constexpr int kFacePreviewDivisor = 2;

// `full` shrunk by `divisor` on each side, each pixel the mean of the
// block it covers (colours weighted by their alpha, so glows keep their hue).
engine::SurfacePtr Shrink(SDL_Surface& full, int divisor) {
  const int w = full.w / divisor, h = full.h / divisor;
  engine::SurfacePtr small(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!small || full.format->format != SDL_PIXELFORMAT_RGBA32) return nullptr;
  for (int y = 0; y < h; ++y) {
    auto* out = static_cast<Uint8*>(small->pixels) + static_cast<size_t>(y) * small->pitch;
    for (int x = 0; x < w; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int dy = 0; dy < divisor; ++dy) {
        const auto* in = static_cast<const Uint8*>(full.pixels) +
                         static_cast<size_t>(y * divisor + dy) * full.pitch + x * divisor * 4;
        for (int dx = 0; dx < divisor; ++dx, in += 4) {
          const float alpha = in[3];
          r += in[0] * alpha;
          g += in[1] * alpha;
          b += in[2] * alpha;
          a += alpha;
        }
      }
      const float n = divisor * divisor;
      out[x * 4 + 0] = static_cast<Uint8>(a > 0 ? r / a + 0.5f : 0);
      out[x * 4 + 1] = static_cast<Uint8>(a > 0 ? g / a + 0.5f : 0);
      out[x * 4 + 2] = static_cast<Uint8>(a > 0 ? b / a + 0.5f : 0);
      out[x * 4 + 3] = static_cast<Uint8>(a / n + 0.5f);
    }
  }
  return small;
}

// The surface of a table picture inside its rails, each of `w` x `h` pixels
// the mean of the block it covers; `light` receives the mean of them all.
engine::SurfacePtr Blur(SDL_Surface& table, int w, int h, engine::Color& light) {
  engine::SurfacePtr small(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!small || table.format->format != SDL_PIXELFORMAT_RGBA32) return nullptr;
  // The rails and their glow lie in the outer few hundredths of each side.
  const int left = table.w * 6 / 100, top = table.h * 4 / 100;
  const int inner_w = table.w - 2 * left, inner_h = table.h - 2 * top;
  double sum[3] = {0, 0, 0};
  for (int y = 0; y < h; ++y) {
    auto* out = static_cast<Uint8*>(small->pixels) + static_cast<size_t>(y) * small->pitch;
    const int y0 = top + inner_h * y / h, y1 = top + inner_h * (y + 1) / h;
    for (int x = 0; x < w; ++x) {
      const int x0 = left + inner_w * x / w, x1 = left + inner_w * (x + 1) / w;
      double r = 0, g = 0, b = 0;
      for (int py = y0; py < y1; ++py) {
        const auto* in = static_cast<const Uint8*>(table.pixels) + static_cast<size_t>(py) * table.pitch + x0 * 4;
        for (int px = x0; px < x1; ++px, in += 4) r += in[0], g += in[1], b += in[2];
      }
      const double n = std::max(1, (x1 - x0) * (y1 - y0));
      out[x * 4 + 0] = static_cast<Uint8>(r / n + 0.5);
      out[x * 4 + 1] = static_cast<Uint8>(g / n + 0.5);
      out[x * 4 + 2] = static_cast<Uint8>(b / n + 0.5);
      out[x * 4 + 3] = 255;
      sum[0] += r / n, sum[1] += g / n, sum[2] += b / n;
    }
  }
  const double cells = 255.0 * w * h;
  light = {static_cast<float>(sum[0] / cells), static_cast<float>(sum[1] / cells), static_cast<float>(sum[2] / cells), 1};
  return small;
}

engine::SurfacePtr PaintLook(const std::vector<skins::Look>& looks, const std::string& name) {
  const skins::Look* look = Find(looks, name);
  return look ? look->paint() : nullptr;
}

// The store's preview of a look, "skin:<kind>-preview:<look>": its full
// picture as kept on disk (or in this process), else painted, shrunk by
// `divisor`. The full picture is not uploaded: only the looks in play are.
const engine::Texture* Preview(const char* kind, const std::vector<skins::Look>& looks, const std::string& name,
                               int divisor) {
  const skins::Look* look = Find(looks, name);
  if (!look) return nullptr;
  engine::TextureCache& cache = engine::TextureCache::Shared();
  const std::string full = std::string("skin:") + kind + ":" + name;
  const std::string key = std::string("skin:") + kind + "-preview:" + name;
  // A full picture being made ahead (one in play) is taken, and kept on disk, first: it is not painted twice.
  if (cache.PreparedState(full) != engine::TextureCache::Prepared::None) Get(kind, looks, name);
  return cache.GetKept(key, GameArt::PainterVersion(), [&cache, look, full, divisor]() -> engine::SurfacePtr {
    engine::SurfacePtr picture;
    if (engine::PictureStore* store = cache.pictureStore()) picture = store->Load(GameArt::PainterVersion(), full);
    if (!picture) picture = PaintedPictures::Copy(full);
    if (!picture) picture = look->paint();
    return picture ? Shrink(*picture, divisor) : nullptr;
  });
}

}  // namespace

const std::vector<std::string>& SkinArt::StickLooks() {
  static const std::vector<std::string> names = NamesOf(skins::StickLooks());
  return names;
}
const std::vector<std::string>& SkinArt::PuckLooks() {
  static const std::vector<std::string> names = NamesOf(skins::PuckLooks());
  return names;
}
const std::vector<std::string>& SkinArt::TableLooks() {
  static const std::vector<std::string> names = NamesOf(skins::TableLooks());
  return names;
}

bool SkinArt::IsStickLook(const std::string& look) { return Find(skins::StickLooks(), look) != nullptr; }
bool SkinArt::IsPuckLook(const std::string& look) { return Find(skins::PuckLooks(), look) != nullptr; }
bool SkinArt::IsTableLook(const std::string& look) { return Find(skins::TableLooks(), look) != nullptr; }

const engine::Texture* SkinArt::Stick(const std::string& look) { return Get("stick", skins::StickLooks(), look); }
const engine::Texture* SkinArt::Puck(const std::string& look) { return Get("puck", skins::PuckLooks(), look); }
const engine::Texture* SkinArt::Table(const std::string& look) { return Get("table", skins::TableLooks(), look); }

const engine::Texture* SkinArt::StickPreview(const std::string& look) {
  return Preview("stick", skins::StickLooks(), look, kFacePreviewDivisor);
}
const engine::Texture* SkinArt::PuckPreview(const std::string& look) {
  return Preview("puck", skins::PuckLooks(), look, kFacePreviewDivisor);
}
const engine::Texture* SkinArt::TablePreview(const std::string& look) {
  return Preview("table", skins::TableLooks(), look, kTablePreviewDivisor);
}

SkinArt::Backdrop SkinArt::TableBackdrop(const std::string& look) {
  const skins::Look* found = Find(skins::TableLooks(), look);
  if (!found) return {};
  // The light of each backdrop made in this run.
  std::map<std::string, engine::Color>& lights =
      engine::RunSlot<SkinArt, std::map<std::string, engine::Color>>::Get("the table backdrops");
  engine::TextureCache& cache = engine::TextureCache::Shared();
  // A preview being made ahead is taken (and kept on disk) first, so it is read back, not painted again.
  if (cache.PreparedState("skin:table-preview:" + look) != engine::TextureCache::Prepared::None) TablePreview(look);
  const std::string key = "skin:table-backdrop:" + look;
  const engine::Texture* picture = cache.Get(key, [&cache, &lights, found, look]() -> engine::SurfacePtr {
    // The preview as kept on disk, else the full picture of this process, else painted.
    engine::SurfacePtr table;
    if (engine::PictureStore* store = cache.pictureStore()) {
      table = store->Load(GameArt::PainterVersion(), "skin:table-preview:" + look);
    }
    if (!table) table = PaintedPictures::Copy("skin:table:" + look);
    if (!table) table = found->paint();
    return table ? Blur(*table, 9, 16, lights[look]) : nullptr;
  });
  auto light = lights.find(look);
  return {picture, light != lights.end() ? light->second : engine::Color{0, 0, 0, 1}};
}

namespace {
struct Kind {
  const char* name;
  const std::vector<skins::Look>& looks;
  int previewDivisor;
};
const std::array<Kind, 3>& Kinds() {
  static const std::array<Kind, 3> kinds{{{"stick", skins::StickLooks(), kFacePreviewDivisor},
                                          {"puck", skins::PuckLooks(), kFacePreviewDivisor},
                                          {"table", skins::TableLooks(), kTablePreviewDivisor}}};
  return kinds;
}
}  // namespace

namespace {

// A picture painted a band at a time (in a run without worker threads each
// band is a step of its own, a few milliseconds), or found already made.
struct Banded {
  engine::SurfacePtr picture;  // the bands painted so far
  engine::SurfacePtr found;    // the whole picture, read back instead
  // The picture: the one found, else the one the bands painted.
  engine::SurfacePtr Take() { return found ? std::move(found) : std::move(picture); }
};

// The steps drawing `look` into `banded`, a band each on a canvas of its own, unless its picture was found.
std::vector<engine::JobPool::Step> Bands(const skins::Look& look, const std::shared_ptr<Banded>& banded) {
  std::vector<engine::JobPool::Step> bands;
  for (int band = 0; band < skins::kTableBands; ++band) {
    bands.push_back([banded, band, draw = look.draw] {
      if (banded->found) return;
      engine::ProceduralArt::Canvas canvas = skins::TableBand(band);
      draw(canvas);
      canvas.WriteRows(banded->picture);
    });
  }
  return bands;
}

}  // namespace

void SkinArt::PaintAhead() {
  engine::TextureCache& cache = engine::TextureCache::Shared();
  const engine::PictureStore* store = cache.pictureStore();
  if (!store || !engine::Renderer::Current()) return;
  const std::string& version = GameArt::PainterVersion();
  // The default table first: the scene that follows shows it at once.
  const skins::Look& standard = skins::TableLooks().front();
  if (standard.draw) {
    auto banded = std::make_shared<Banded>();
    cache.PrepareKept(std::string("skin:table:") + standard.name, version, [banded] { return banded->Take(); },
                      Bands(standard, banded));
  } else {
    cache.PrepareKept(std::string("skin:table:") + standard.name, version, standard.paint);
  }
  // The longest paintings, the tables, first: the workers then end closer together.
  for (auto kind = Kinds().rbegin(); kind != Kinds().rend(); ++kind) {
    for (const skins::Look& look : kind->looks) {
      // The default table's preview is shrunk from the table once that is taken.
      if (&look == &standard) continue;
      const std::string full = std::string("skin:") + kind->name + ":" + look.name;
      const std::string preview = std::string("skin:") + kind->name + "-preview:" + look.name;
      if (look.draw) {
        // The full picture as kept, else painted in bands; then shrunk.
        auto banded = std::make_shared<Banded>();
        std::vector<engine::JobPool::Step> parts{[banded, store, version, full] {
          std::string ignored;  // a damaged full picture is reported when it is read for itself
          banded->found = store->Load(version, full, ignored);
        }};
        for (engine::JobPool::Step& band : Bands(look, banded)) parts.push_back(std::move(band));
        cache.PrepareKept(preview, version, [banded, divisor = kind->previewDivisor]() -> engine::SurfacePtr {
          engine::SurfacePtr picture = banded->Take();
          return picture ? Shrink(*picture, divisor) : nullptr;
        }, std::move(parts));
        continue;
      }
      cache.PrepareKept(preview, version,
                        [store, version, paint = look.paint, full,
                         divisor = kind->previewDivisor]() -> engine::SurfacePtr {
                          std::string ignored;  // a damaged full picture is reported when it is read for itself
                          engine::SurfacePtr picture = store->Load(version, full, ignored);
                          if (!picture) picture = paint();
                          return picture ? Shrink(*picture, divisor) : nullptr;
                        });
    }
  }
}

bool SkinArt::MakeNext() {
  if (!engine::Renderer::Current()) return false;
  SDL_Renderer* renderer = engine::Renderer::Current()->sdl();
  engine::TextureCache& cache = engine::TextureCache::Shared();
  bool waiting = false;
  // A picture still being made ahead is left to its worker: the frame does not wait for it.
  auto next = [&](const std::string& key) {
    if (cache.Find(renderer, key)) return false;
    if (cache.PreparedState(key) == engine::TextureCache::Prepared::Running) {
      waiting = true;
      return false;
    }
    return true;
  };
  const char* standard = skins::TableLooks().front().name;
  if (next(std::string("skin:table:") + standard)) {
    Table(standard);
    return true;
  }
  for (const Kind& kind : Kinds()) {
    for (const skins::Look& look : kind.looks) {
      if (!next(std::string("skin:") + kind.name + "-preview:" + look.name)) continue;
      // A preview shrunk from a picture being made ahead waits for it.
      if (cache.PreparedState(std::string("skin:") + kind.name + ":" + look.name) ==
          engine::TextureCache::Prepared::Running) {
        waiting = true;
        continue;
      }
      Preview(kind.name, kind.looks, look.name, kind.previewDivisor);
      return true;
    }
  }
  return waiting;
}

engine::SurfacePtr SkinArt::PaintStick(const std::string& look) { return PaintLook(skins::StickLooks(), look); }
engine::SurfacePtr SkinArt::PaintPuck(const std::string& look) { return PaintLook(skins::PuckLooks(), look); }
engine::SurfacePtr SkinArt::PaintTable(const std::string& look) { return PaintLook(skins::TableLooks(), look); }

}  // namespace Quillon::Glidepuck
