#include "game/effects/ParticlePoolManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace Quillon::Glidepuck {

engine::SceneObject* ParticlePoolManager::CreatePooled() {
  if (prefabs.empty()) return nullptr;
  const engine::Template& source = prefabs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(prefabs.size())))];
  engine::SceneObject* obj = engine::Instantiate(source, parentPool.Get());
  if (!obj) return nullptr;
  obj->SetActive(false);
  // Its first burst in play then allocates nothing.
  if (auto* particles = obj->GetComponent<engine::ParticleSystem>()) particles->ReserveStorage();
  pooledObjects.emplace_back(obj);
  return obj;
}

void ParticlePoolManager::OnStart() {
  pooledObjects.clear();
  pooledObjects.reserve(static_cast<size_t>(std::max(amountPooledObj, 0)));
  for (int i = 0; i < amountPooledObj; ++i) CreatePooled();
  // Every object busy, and as many timers again left from effects that
  // PlaceAllEndPool ended early.
  pendingReturns_.reserve(2 * pooledObjects.size());
}

void ParticlePoolManager::OnFrame() {
  const double now = engine::Time::time() + engine::Time::kDueTolerance;
  const int64_t frame = engine::Time::frameCount();
  // By index: PlaceInEndPool may be overridden to play another effect.
  size_t kept = 0;
  for (size_t i = 0; i < pendingReturns_.size(); ++i) {
    const PendingReturn pending = pendingReturns_[i];
    if (pending.startFrame < frame && now >= pending.due) {
      PlaceInEndPool(pending.obj.Get());
    } else {
      pendingReturns_[kept++] = pending;
    }
  }
  pendingReturns_.resize(kept);
}

void ParticlePoolManager::OnDisable() { pendingReturns_.clear(); }

engine::SceneObject* ParticlePoolManager::GetPooledObject() {
  for (auto& ref : pooledObjects) {
    // Entries whose object was destroyed are skipped but keep their place in the list.
    if (engine::SceneObject* obj = ref.Get(); obj && !obj->activeInHierarchy()) return obj;
  }
  return willGrow ? CreatePooled() : nullptr;
}

void ParticlePoolManager::InstantiateParticle(engine::Vec3 pos) {
  engine::SceneObject* obj = GetPooledObject();
  if (!obj) return;
  auto* particles = obj->GetComponent<engine::ParticleSystem>();
  obj->transform().SetPosition(pos);
  obj->SetActive(true);
  if (particles) {
    particles->looping = false;
    particles->Play();
  }
  pendingReturns_.push_back({engine::Ref<engine::SceneObject>(obj), engine::Time::time() + destroyTime,
                             engine::Time::frameCount()});
}

void ParticlePoolManager::PlaceInEndPool(engine::SceneObject* obj) {
  if (!obj) return;
  auto it = std::find_if(pooledObjects.begin(), pooledObjects.end(),
                         [&](const engine::Ref<engine::SceneObject>& r) { return r.Get() == obj; });
  if (it == pooledObjects.end()) return;
  pooledObjects.erase(it);
  // Going to the back puts it behind the objects that have been free for longer, so those are used
  // first.
  pooledObjects.emplace_back(obj);
  obj->SetActive(false);
}

void ParticlePoolManager::PlaceAllEndPool() {
  for (auto& ref : pooledObjects) {
    if (engine::SceneObject* obj = ref.Get()) obj->SetActive(false);
  }
}

}  // namespace Quillon::Glidepuck
