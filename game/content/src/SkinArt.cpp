#include "game/content/SkinArt.h"

#include <algorithm>

#include "SkinPainters.h"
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

const engine::Texture* Get(const char* kind, const std::vector<skins::Look>& looks, const std::string& name) {
  const skins::Look* look = Find(looks, name);
  if (!look) return nullptr;
  return engine::TextureCache::Shared().Get(std::string("skin:") + kind + ":" + name, look->paint);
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

engine::SurfacePtr SkinArt::PaintStick(const std::string& look) { return PaintLook(skins::StickLooks(), look); }
engine::SurfacePtr SkinArt::PaintPuck(const std::string& look) { return PaintLook(skins::PuckLooks(), look); }
engine::SurfacePtr SkinArt::PaintTable(const std::string& look) { return PaintLook(skins::TableLooks(), look); }

}  // namespace Quillon::Glidepuck
