/*
 * Holds the boot scene for a stretch of real time, then loads the next scene from values copied
 * into the routine when it started.
 */
#include "game/scenes/BootSceneLoader.h"

#include "engine/core/Engine.h"

namespace Quillon::Glidepuck {

void BootSceneLoader::OnStart() { StartRoutine(LoadAfterHold(this, holdSeconds, sceneToLoad)); }

engine::Routine BootSceneLoader::LoadAfterHold(BootSceneLoader* self, float seconds, int scene) {
  (void)self;
  co_await engine::WaitForRealSeconds(seconds);
  engine::Engine::Current().LoadScene(scene);
}

}  // namespace Quillon::Glidepuck
