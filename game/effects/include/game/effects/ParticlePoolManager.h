// ParticlePoolManager: a pool of particle-effect objects made up front. A hit
// plays the object idle longest at the hit point and returns it to the end of
// the pool after destroyTime seconds of game time (frozen while the time
// scale is 0).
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
  // Returns the effects whose time is up, in the order they were played.
  void OnFrame() override;
  // The return timers stop with the manager, as routines would.
  void OnDisable() override;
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

  // A played effect's return timer: plain entries rather than a routine per
  // hit, kept in storage made up front, so a hit allocates nothing.
  struct PendingReturn {
    engine::Ref<engine::SceneObject> obj;
    double due = 0;         // game time
    int64_t startFrame = 0;  // a timer never fires in the frame it was set
  };
  std::vector<PendingReturn> pendingReturns_;
};

}  // namespace Quillon::Glidepuck
