#include "engine/render/TextureCache.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "engine/core/EngineContext.h"
#include "engine/core/JobPool.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "PicturesAhead.h"

namespace engine {
namespace {
// The run's cache; it empties as the run ends (see TextureCache.h).
struct SharedTextures {
  SharedTextures() = default;
  SharedTextures(const SharedTextures&) = delete;
  SharedTextures& operator=(const SharedTextures&) = delete;
  // Members are destroyed after this body, so the cache still has its entries here.
  ~SharedTextures() { cache.ReleaseAtRunEnd(); }
  TextureCache cache;
};
}  // namespace

TextureCache& TextureCache::Shared() { return EngineContext::Current("the texture cache").Get<SharedTextures>().cache; }

TextureCache* TextureCache::SharedIfMade() {
  SharedTextures* shared = EngineContext::PeekCurrent<SharedTextures>();
  return shared ? &shared->cache : nullptr;
}

TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

void TextureCache::KeepPicturesIn(std::unique_ptr<PictureStore> store) {
  ahead_.reset();  // their jobs read from the store going
  store_ = std::move(store);
}

const Texture* TextureCache::Get(const std::string& name, const SurfaceFactory& factory) {
  // A run that draws nothing (tests without rendering) has no renderer and needs no pictures.
  Renderer* current = Renderer::Current();
  if (!current) return nullptr;
  return Get(current->sdl(), name, factory);
}

const Texture* TextureCache::Get(SDL_Renderer* renderer, const std::string& name, const SurfaceFactory& factory) {
  if (auto it = entries_.find(KeyView{renderer, name}); it != entries_.end()) return it->second.get();
  std::unique_ptr<Texture> made;
  try {
    SurfacePtr surface = factory ? factory() : nullptr;
    if (!surface) throw std::runtime_error("Cannot make the texture \"" + name + "\": its picture is empty.");
    made = std::make_unique<Texture>(renderer, *surface, name);
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }
  const Texture* result = made.get();
  auto entry = entries_.emplace(Key{renderer, name}, std::move(made)).first;
  if (result) owners_[result->sdl()] = Owned{result, &entry->first.second};
  return result;
}

const Texture* TextureCache::GetKept(const std::string& name, const std::string& version,
                                     const SurfaceFactory& factory) {
  Renderer* current = Renderer::Current();
  if (!current) return nullptr;
  if (!store_) return Get(current->sdl(), name, factory);
  if (const Texture* made = Find(current->sdl(), name)) return made;
  PictureStore* store = store_.get();
  if (std::optional<PicturesAhead::Result> ahead = ahead_ ? ahead_->Take(name) : std::nullopt) {
    return Get(current->sdl(), name, [&]() -> SurfacePtr {
      if (!ahead->problem.empty()) Log::Warning(ahead->problem);
      if (ahead->failure) std::rethrow_exception(ahead->failure);
      if (ahead->surface && ahead->painted) store->Save(version, name, *ahead->surface);
      return std::move(ahead->surface);
    });
  }
  return Get(current->sdl(), name, [&]() -> SurfacePtr {
    if (SurfacePtr kept = store->Load(version, name)) return kept;
    SurfacePtr painted = factory ? factory() : nullptr;
    if (painted) store->Save(version, name, *painted);
    return painted;
  });
}

void TextureCache::PrepareKept(const std::string& name, const std::string& version, SurfaceFactory paint,
                               std::vector<JobPool::Step> parts) {
  if (!store_) return;
  if (Renderer* current = Renderer::Current(); current && Find(current->sdl(), name)) return;
  if (!ahead_) ahead_ = std::make_unique<PicturesAhead>(JobPool::SharedForRun());
  const PictureStore* store = store_.get();
  // Read back first; the parts and the painting only when the store has nothing usable.
  struct Kept {
    SurfacePtr surface;
    std::string problem;
  };
  aheadVersions_[name] = version;
  auto kept = std::make_shared<Kept>();
  std::vector<JobPool::Step> steps;
  steps.push_back([kept, store, version, name] { kept->surface = store->Load(version, name, kept->problem); });
  for (JobPool::Step& part : parts) {
    steps.push_back([kept, part = std::move(part)] {
      if (!kept->surface) part();
    });
  }
  ahead_->Start(name, [kept, paint = std::move(paint)] {
    PicturesAhead::Result result;
    result.problem = std::move(kept->problem);
    result.surface = std::move(kept->surface);
    if (!result.surface && paint) {
      result.surface = paint();
      result.painted = true;
    }
    return result;
  }, std::move(steps));
}

void TextureCache::StoreWaitingAhead() { StoreMadeAhead(false); }

void TextureCache::StoreMadeAhead(bool all) {
  if (!ahead_ || !store_) return;
  // A pass writes about a megabyte of pictures (a few table previews): a frame's small share.
  constexpr size_t kBytesAPass = 1 << 20;
  size_t written = 0;
  for (auto it = aheadVersions_.begin(); it != aheadVersions_.end();) {
    const std::string& name = it->first;
    const PicturesAhead::State state = ahead_->StateOf(name);
    if (state == PicturesAhead::State::Running || (state == PicturesAhead::State::Ready && !all && !seenWaiting_.count(name))) {
      if (state == PicturesAhead::State::Ready) seenWaiting_.insert(name);
      ++it;
      continue;
    }
    if (state == PicturesAhead::State::Ready) {
      const PicturesAhead::Result* waiting = ahead_->Peek(name);
      const bool painted = waiting && waiting->surface && waiting->painted;
      const size_t bytes = painted ? static_cast<size_t>(waiting->surface->w) * waiting->surface->h * 4 : 0;
      if (!all && written > 0 && written + bytes > kBytesAPass) {
        ++it;
        continue;
      }
      std::optional<PicturesAhead::Result> result = ahead_->Take(name);
      if (result && !result->problem.empty()) Log::Warning(result->problem);
      if (painted && result && result->surface) {
        store_->Save(it->second, name, *result->surface);
        written += bytes;
      }
    }
    seenWaiting_.erase(name);
    it = aheadVersions_.erase(it);
  }
}

TextureCache::Prepared TextureCache::PreparedState(const std::string& name) const {
  switch (ahead_ ? ahead_->StateOf(name) : PicturesAhead::State::None) {
    case PicturesAhead::State::Running:
      return Prepared::Running;
    case PicturesAhead::State::Ready:
      return Prepared::Ready;
    case PicturesAhead::State::None:
      break;
  }
  return Prepared::None;
}

void TextureCache::ReleaseAtRunEnd() {
  StoreMadeAhead(true);  // what was painted is kept for the next run
  ahead_.reset();
  aheadVersions_.clear();
  seenWaiting_.clear();
  Renderer* current = Renderer::Current();
  SDL_Renderer* live = current ? current->sdl() : nullptr;
  for (auto& [key, texture] : entries_) {
    if (texture && key.first != live) texture->Detach();
  }
  entries_.clear();
  owners_.clear();
}

void TextureCache::TrimDrawnAt(int64_t frame, int64_t unused) const {
  for (const auto& [key, texture] : entries_) {
    if (texture) texture->TrimDrawnAt(frame, unused);
  }
}

const Texture* TextureCache::Owner(const SDL_Texture* texture) const {
  auto it = owners_.find(texture);
  return it == owners_.end() ? nullptr : it->second.texture;
}

const std::string* TextureCache::OwnerName(const SDL_Texture* texture) const {
  auto it = owners_.find(texture);
  return it == owners_.end() ? nullptr : it->second.name;
}

void TextureCache::Forget(const Texture* texture) {
  if (texture) owners_.erase(texture->sdl());
}

const Texture* TextureCache::Find(SDL_Renderer* renderer, const std::string& name) const {
  auto it = entries_.find(KeyView{renderer, name});
  return it == entries_.end() ? nullptr : it->second.get();
}

void TextureCache::Release(SDL_Renderer* renderer, const std::string& name) {
  if (auto it = entries_.find(KeyView{renderer, name}); it != entries_.end()) {
    Forget(it->second.get());
    entries_.erase(it);
  }
}

void TextureCache::ReleaseStartingWith(SDL_Renderer* renderer, std::string_view prefix) {
  std::erase_if(entries_, [this, renderer, prefix](const auto& entry) {
    if (entry.first.first != renderer || !std::string_view(entry.first.second).starts_with(prefix)) return false;
    Forget(entry.second.get());
    return true;
  });
}

void TextureCache::ReleaseRenderer(SDL_Renderer* renderer) {
  std::erase_if(entries_, [this, renderer](const auto& entry) {
    if (entry.first.first != renderer) return false;
    Forget(entry.second.get());
    return true;
  });
}

void TextureCache::Clear() {
  entries_.clear();
  owners_.clear();
}

}  // namespace engine
