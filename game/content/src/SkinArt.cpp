#include "game/content/SkinArt.h"

#include <algorithm>
#include <map>

#include "SkinPainters.h"
#include "game/content/GameArt.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace Quillon::Glidepuck {
namespace {

const std::vector<std::string>& Names(const std::vector<skins::Look>& looks) {
  // One name list per catalogue, made on first use.
  static std::vector<std::string> sticks, pucks, tables;
  std::vector<std::string>& names = &looks == &skins::StickLooks()  ? sticks
                                    : &looks == &skins::PuckLooks() ? pucks
                                                                    : tables;
  if (names.empty()) {
    for (const skins::Look& look : looks) names.emplace_back(look.name);
  }
  return names;
}

const skins::Look* Find(const std::vector<skins::Look>& looks, const std::string& name) {
  auto it = std::find_if(looks.begin(), looks.end(), [&](const skins::Look& l) { return name == l.name; });
  return it == looks.end() ? nullptr : &*it;
}

// Every picture painted so far, by texture name, in a run that keeps no
// pictures on disk. A look always paints the same picture, so a later engine
// (the next run of a test, say) uploads a copy instead of painting it again.
std::map<std::string, engine::SurfacePtr>& Painted() {
  static std::map<std::string, engine::SurfacePtr> painted;
  return painted;
}

const engine::Texture* Get(const char* kind, const std::vector<skins::Look>& looks, const std::string& name) {
  const skins::Look* look = Find(looks, name);
  if (!look) return nullptr;
  const std::string key = std::string("skin:") + kind + ":" + name;
  engine::TextureCache& cache = engine::TextureCache::Shared();
  // A run that keeps pictures on disk reads them from there; only without
  // one are they kept in memory for a later engine of this process.
  if (cache.pictureStore()) return cache.GetKept(key, GameArt::PainterVersion(), look->paint);
  return cache.Get(key, [key, look]() -> engine::SurfacePtr {
    engine::SurfacePtr& kept = Painted()[key];
    if (!kept) kept = look->paint();
    return engine::SurfacePtr(kept ? SDL_DuplicateSurface(kept.get()) : nullptr);
  });
}

engine::SurfacePtr PaintLook(const std::vector<skins::Look>& looks, const std::string& name) {
  const skins::Look* look = Find(looks, name);
  return look ? look->paint() : nullptr;
}

}  // namespace

const std::vector<std::string>& SkinArt::StickLooks() { return Names(skins::StickLooks()); }
const std::vector<std::string>& SkinArt::PuckLooks() { return Names(skins::PuckLooks()); }
const std::vector<std::string>& SkinArt::TableLooks() { return Names(skins::TableLooks()); }

bool SkinArt::IsStickLook(const std::string& look) { return Find(skins::StickLooks(), look) != nullptr; }
bool SkinArt::IsPuckLook(const std::string& look) { return Find(skins::PuckLooks(), look) != nullptr; }
bool SkinArt::IsTableLook(const std::string& look) { return Find(skins::TableLooks(), look) != nullptr; }

const engine::Texture* SkinArt::Stick(const std::string& look) { return Get("stick", skins::StickLooks(), look); }
const engine::Texture* SkinArt::Puck(const std::string& look) { return Get("puck", skins::PuckLooks(), look); }
const engine::Texture* SkinArt::Table(const std::string& look) { return Get("table", skins::TableLooks(), look); }

bool SkinArt::MakeNext() {
  if (!engine::Renderer::Current()) return false;
  struct Kind {
    const char* name;
    const std::vector<skins::Look>& looks;
  };
  for (const Kind& kind : {Kind{"stick", skins::StickLooks()}, Kind{"puck", skins::PuckLooks()},
                           Kind{"table", skins::TableLooks()}}) {
    for (const skins::Look& look : kind.looks) {
      const std::string key = std::string("skin:") + kind.name + ":" + look.name;
      if (engine::TextureCache::Shared().Find(engine::Renderer::Current()->sdl(), key)) continue;
      Get(kind.name, kind.looks, look.name);
      return true;
    }
  }
  return false;
}

engine::SurfacePtr SkinArt::PaintStick(const std::string& look) { return PaintLook(skins::StickLooks(), look); }
engine::SurfacePtr SkinArt::PaintPuck(const std::string& look) { return PaintLook(skins::PuckLooks(), look); }
engine::SurfacePtr SkinArt::PaintTable(const std::string& look) { return PaintLook(skins::TableLooks(), look); }

}  // namespace Quillon::Glidepuck
