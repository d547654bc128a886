/*
 * Steps a particle system by unscaled frame time whenever the time scale is below
 * kFrozenTimeScale, so effects keep moving while the game is stopped. The system is looked up once
 * at creation.
 */
#include "game/effects/UnscaledTimeParticle.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Quillon::Glidepuck {

void UnscaledTimeParticle::OnCreate() {
  particleSystem = gameObject().GetComponent<engine::ParticleSystem>();
  if (!particleSystem) {
    engine::Log::Error("UnscaledTimeParticle on \"" + gameObject().Path() + "\" has no particle system to advance");
  }
}

void UnscaledTimeParticle::OnFrame() {
  // At or above the threshold no manual step is added to the system.
  if (engine::Time::timeScale() >= kFrozenTimeScale) return;
  if (engine::ParticleSystem* system = particleSystem.Get()) {
    system->Simulate(engine::Time::unscaledDeltaTime(), true);
  }
}

}  // namespace Quillon::Glidepuck
