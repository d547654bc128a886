#include "engine/render/TextureCache.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

TextureCache& TextureCache::Shared() {
  // Never destroyed: at process exit SDL may already be gone.
  static TextureCache* shared = new TextureCache();
  return *shared;
}

const Texture* TextureCache::Get(const std::string& name, const SurfaceFactory& factory) {
  // A run that draws nothing (tests without rendering) has no renderer and needs no pictures.
  Renderer* current = Renderer::Current();
  if (!current) return nullptr;
  return Get(current->sdl(), name, factory);
}

const Texture* TextureCache::Get(SDL_Renderer* renderer, const std::string& name, const SurfaceFactory& factory) {
  Key key{renderer, name};
  if (auto it = entries_.find(key); it != entries_.end()) return it->second.get();
  std::unique_ptr<Texture> made;
  try {
    SurfacePtr surface = factory ? factory() : nullptr;
    if (!surface) throw std::runtime_error("Cannot make the texture \"" + name + "\": its picture is empty.");
    made = std::make_unique<Texture>(renderer, *surface, name);
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }
  const Texture* result = made.get();
  entries_.emplace(std::move(key), std::move(made));
  if (this == &Shared() && !shutdownHooked_ && Engine::HasCurrent()) {
    shutdownHooked_ = true;
    Engine::Current().AtShutdown([this] { ReleaseAtShutdown(); });
  }
  return result;
}

void TextureCache::ReleaseAtShutdown() {
  shutdownHooked_ = false;
  Renderer* current = Renderer::Current();
  SDL_Renderer* live = current ? current->sdl() : nullptr;
  for (auto& [key, texture] : entries_) {
    if (texture && key.first != live) texture->Detach();
  }
  entries_.clear();
}

const Texture* TextureCache::Find(SDL_Renderer* renderer, const std::string& name) const {
  auto it = entries_.find(Key{renderer, name});
  return it == entries_.end() ? nullptr : it->second.get();
}

void TextureCache::ReleaseRenderer(SDL_Renderer* renderer) {
  std::erase_if(entries_, [renderer](const auto& entry) { return entry.first.first == renderer; });
}

void TextureCache::Clear() { entries_.clear(); }

}  // namespace engine
