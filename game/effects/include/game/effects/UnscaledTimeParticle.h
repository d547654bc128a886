// UnscaledTimeParticle: keeps the particle system on its object animating
// while game time is frozen (the pause screen's sparks). Below a time scale of
// 0.01 it advances the system, with its child systems, by the unscaled frame
// time each frame; at normal speeds the system runs on its own.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace Quillon::Glidepuck {

class UnscaledTimeParticle : public engine::Component {
 public:
  // Time scales below this count as frozen.
  static constexpr float kFrozenTimeScale = 0.01f;

  void OnCreate() override;
  void OnFrame() override;

 private:
  engine::Ref<engine::ParticleSystem> particleSystem;
};

}  // namespace Quillon::Glidepuck
