// ParticlePoolManager: a pool of particle-effect objects made up front. A hit
// plays the object idle longest at the hit point and returns it to the end of
// the pool after destroyTime seconds of game time.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "game/foundation/Singleton.h"

namespace Quillon::Glidepuck {

class ParticlePoolManager : public Quillon::Utils::Singleton<ParticlePoolManager> {
 public:
  // Designer data.
  std::vector<engine::Template> prefabs;
  int32_t amountPooledObj = 20;
  bool willGrow = true;
  float destroyTime = 1.0f;
  engine::Ref<engine::SceneObject> parentPool;

  std::vector<engine::Ref<engine::SceneObject>> pooledObjects;

  void OnStart() override;
  // A free pooled object (the one idle longest), a new one when allowed, or none.
  engine::SceneObject* GetPooledObject();
  // Plays one effect at world point `pos`.
  void InstantiateParticle(engine::Vec3 pos);
  // Moves `obj` to the end of the pool, inactive.
  virtual void PlaceInEndPool(engine::SceneObject* obj);
  // Ends every effect at once; the pool keeps its order.
  virtual void PlaceAllEndPool();

 private:
  engine::SceneObject* CreatePooled();
  static engine::Routine ReturnAfter(engine::Ref<ParticlePoolManager> self, engine::Ref<engine::SceneObject> obj,
                                     float seconds);
};

}  // namespace Quillon::Glidepuck
