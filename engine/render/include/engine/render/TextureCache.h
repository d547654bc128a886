// TextureCache: textures by name, made on first use from a surface factory
// and kept until released.
//
// Entries are per SDL_Renderer: the same name on two renderers is two
// textures. SDL frees a renderer's textures along with it, so they must leave
// the cache by then: whoever destroys a renderer early calls ReleaseRenderer
// first. The shared cache belongs to the run (the engine context) and empties
// as the run ends: textures of the renderer still current are destroyed, any
// others are only forgotten (their renderer is gone, or will free them itself).
// A factory that yields no surface, or a texture SDL cannot make, is logged
// once as an error naming the texture; the name then stays empty (nullptr)
// until the cache is cleared, so a broken picture does not log every frame.
//
// Pictures that cost time to paint can be kept on disk between runs: with a
// picture store (KeepPicturesIn), GetKept reads the picture from it and
// paints (and stores) it only when it is not there or not usable.
// PrepareKept starts that work as a job of the run's pool (JobPool) ahead of
// the GetKept that needs it (a loading screen asking for the next scene's
// pictures): the GetKept then takes the picture made; one not begun yet is
// made there and then, and only one a worker thread is making is waited for.
// Warnings and errors of a picture made ahead are logged when it is taken,
// as they would have been had it been made then.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/JobPool.h"
#include "engine/render/PictureStore.h"
#include "engine/render/Texture.h"

namespace engine {

class PicturesAhead;

class TextureCache {
 public:
  using SurfaceFactory = std::function<SurfacePtr()>;

  // The run's cache (game content and the default particle texture), made on
  // first use; throws std::logic_error outside a run.
  static TextureCache& Shared();
  // The run's cache if one was made, else nullptr.
  static TextureCache* SharedIfMade();

  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture `name` on the current renderer (Renderer::Current()), made
  // from `factory` on first use; nullptr when it could not be made, and,
  // without a word, when there is no renderer (a run that draws nothing).
  const Texture* Get(const std::string& name, const SurfaceFactory& factory);
  // The same on a given renderer.
  const Texture* Get(SDL_Renderer* renderer, const std::string& name, const SurfaceFactory& factory);
  // The texture already made under `name` on `renderer`, or nullptr.
  const Texture* Find(SDL_Renderer* renderer, const std::string& name) const;

  // The cached texture whose SDL texture is `texture`, or nullptr (a texture
  // made elsewhere: text, bakes).
  const Texture* Owner(const SDL_Texture* texture) const;
  // The name that cached texture is kept under (what its picture is), or nullptr.
  const std::string* OwnerName(const SDL_Texture* texture) const;

  // Lets go of the stretched copies of its textures (Texture::DrawnAt) that
  // were not drawn in the `unused` frames before frame `frame`.
  void TrimDrawnAt(int64_t frame, int64_t unused) const;

  // Keeps pictures made through GetKept in `store` from now on (nullptr: none).
  void KeepPicturesIn(std::unique_ptr<PictureStore> store);
  PictureStore* pictureStore() const { return store_.get(); }
  // As Get, but the picture comes from the picture store when it holds
  // `name` by painter `version`; else `factory` paints it and it is stored.
  const Texture* GetKept(const std::string& name, const std::string& version, const SurfaceFactory& factory);
  // Starts making what GetKept(name, version, paint) would make (read back
  // from the store, else painted) as a job of the run's pool. `paint` may run
  // off the main thread: it must touch nothing but the picture it makes. Nothing
  // happens without a picture store, when the texture is made already or
  // when the name is being made ahead already. A long painting comes in
  // `parts`, each a step of the job run before `paint` (which then finishes
  // what they drew), so a run without worker threads paints it over several
  // frames; they are skipped when the store holds the picture.
  void PrepareKept(const std::string& name, const std::string& version, SurfaceFactory paint,
                   std::vector<JobPool::Step> parts = {});
  // Puts in the picture store the pictures painted ahead that have waited
  // untaken since the last call (a store page not opened yet), about a
  // megabyte a call, and lets them go from memory, as it drops any such
  // picture read back from the store: a later GetKept, and the next run,
  // read them from there instead of painting them again. Called now and
  // then (the renderer's periodic pass); the run's end keeps all that are made.
  void StoreWaitingAhead();
  // Whether `name` is being made ahead (Running), made and not taken yet
  // (Ready), or neither (None).
  enum class Prepared { None, Running, Ready };
  Prepared PreparedState(const std::string& name) const;

  // Destroys the texture `name` on `renderer` and forgets it (a picture that
  // changed for good); nothing happens when there is none.
  void Release(SDL_Renderer* renderer, const std::string& name);
  // Destroys every texture on `renderer` whose name starts with `prefix`.
  void ReleaseStartingWith(SDL_Renderer* renderer, std::string_view prefix);
  // Destroys every texture made on `renderer` (before destroying it).
  void ReleaseRenderer(SDL_Renderer* renderer);
  // Destroys every texture; their renderers must still exist.
  void Clear();
  // Entries held, failed ones included.
  size_t size() const { return entries_.size(); }
  // Empties the cache as the run ends (see above).
  void ReleaseAtRunEnd();

 private:
  using Key = std::pair<SDL_Renderer*, std::string>;
  // A key to look up by without copying the name.
  using KeyView = std::pair<SDL_Renderer*, std::string_view>;
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return a.first != b.first ? std::less<SDL_Renderer*>()(a.first, b.first)
                                : std::string_view(a.second) < std::string_view(b.second);
    }
  };

  void Forget(const Texture* texture);
  // StoreWaitingAhead's work; `all`: every picture made, at once.
  void StoreMadeAhead(bool all);

  std::map<Key, std::unique_ptr<Texture>, KeyLess> entries_;  // null: making it failed
  struct Owned {
    const Texture* texture;
    const std::string* name;  // its key's, in entries_
  };
  std::unordered_map<const SDL_Texture*, Owned> owners_;
  std::unique_ptr<PictureStore> store_;
  std::map<std::string, std::string, std::less<>> aheadVersions_;  // made ahead, not taken: its painter version
  std::set<std::string, std::less<>> seenWaiting_;  // found made and untaken by the last StoreWaitingAhead
  // Declared after the store its jobs read from, so they stop before it goes.
  std::unique_ptr<PicturesAhead> ahead_;
};

}  // namespace engine
