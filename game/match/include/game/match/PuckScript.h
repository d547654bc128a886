// PuckScript: the puck's behaviour on top of its physics body - a speed limit,
// small pushes that keep a slow puck off the walls of the visible table (never
// across the goal mouths), and hit feedback: glow, particles and sounds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Camera.h"
#include "game/interface/OnCustomCallback.h"

namespace Quillon::Glidepuck {

class PuckScript : public engine::Component {
 public:
  // Goal mouths reach this far either side of x = 0; no push along y in front of them.
  static constexpr float kGoalMouthHalfWidth = 1.33f;
  static constexpr float kWallPush = 5.0f;            // force, newtons
  static constexpr double kStrikerHitSpacing = 0.3;   // real seconds between striker-hit effects

  float maxSpeed = 10.0f;           // world units per second
  float minVelocityOnEdge = 1.0f;   // below this, a puck at a wall is pushed off it
  engine::Ref<engine::RigidBody2D> cachedRigidbody2D;
  engine::Ref<OnCustomCallback> callback;
  engine::Ref<engine::CircleCollider> circleCollider;
  double lastTimeParticle = 0;
  engine::Ref<engine::Camera> cachedCamera;

  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnCollisionBegin(const engine::Collision& collision) override;

 private:
  void HitEffects(const engine::Collision& collision);
};

}  // namespace Quillon::Glidepuck
