#include "PaintedPictures.h"

#include <map>
#include <mutex>

namespace Quillon::Glidepuck {
namespace {

struct Kept {
  std::mutex lock;
  std::map<std::string, engine::SurfacePtr> pictures;
};

Kept& K() {
  static Kept kept;
  return kept;
}

engine::SurfacePtr Duplicate(SDL_Surface* picture) {
  return engine::SurfacePtr(picture ? SDL_DuplicateSurface(picture) : nullptr);
}

}  // namespace

engine::SurfacePtr PaintedPictures::Copy(const std::string& key) {
  Kept& k = K();
  std::lock_guard hold(k.lock);
  auto found = k.pictures.find(key);
  return found == k.pictures.end() ? nullptr : Duplicate(found->second.get());
}

engine::SurfacePtr PaintedPictures::CopyOrPaint(const std::string& key,
                                                const std::function<engine::SurfacePtr()>& paint) {
  if (engine::SurfacePtr copy = Copy(key)) return copy;
  // Painted outside the lock: painting is slow, and two painters of one key paint the same picture.
  engine::SurfacePtr painted = paint();
  if (!painted) return nullptr;
  Kept& k = K();
  std::lock_guard hold(k.lock);
  return Duplicate(k.pictures.try_emplace(key, std::move(painted)).first->second.get());
}

}  // namespace Quillon::Glidepuck
