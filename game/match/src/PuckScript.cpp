/*
 * Keeps the puck in play and gives its hits light and sound. Each physics step caps its speed and
 * then pushes it away from an edge where it has nearly stopped. Collisions are sorted by the other
 * object's tag, and both kinds share HitEffects.
 */
#include "game/match/PuckScript.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/core/UiRect.h"
#include "game/audio/SoundManager.h"
#include "game/effects/ParticlePoolManager.h"
#include "game/match/GameTags.h"

namespace Quillon::Glidepuck {

void PuckScript::OnCreate() {
  cachedRigidbody2D = gameObject().GetComponent<engine::RigidBody2D>();
  callback = gameObject().GetComponent<OnCustomCallback>();
  circleCollider = gameObject().GetComponent<engine::CircleCollider>();
  cachedCamera = engine::Camera::main();
}

void PuckScript::OnPhysicsStep() {
  engine::RigidBody2D* body = cachedRigidbody2D.Get();
  if (!body) return;
  engine::Vec2 v = body->velocity();
  if (v.Magnitude() >= maxSpeed) {
    v = v.Normalized() * maxSpeed;
    body->SetVelocity(v);
  }

  engine::Camera* camera = cachedCamera.Get();
  engine::CircleCollider* circle = circleCollider.Get();
  if (!camera || !circle) return;
  // Half the height and width of the table in view, using the reference shape and not that of the
  // window. A size of 10 with a ratio of 0.5 gives a half width of 5.
  const float H = camera->orthographicSize;
  const float W = H * (engine::UiRect::kReferenceWidth / engine::UiRect::kReferenceHeight);
  // The margin is a little wider than the puck, so one resting against the edge counts as being
  // there: a radius of 0.4 gives a band of 0.46.
  const float R = 1.15f * circle->radius;
  const float X = W - R, Y = H - R;
  const engine::Vec2 p = body->position();
  const float m = minVelocityOnEdge;
  const float goal = kGoalMouthHalfWidth;
  auto push = [&](float fx, float fy) { body->AddForce({fx, fy}, engine::ForceMode::Force); };

  if (p.x > X && std::fabs(v.x) < m) push(-kWallPush, 0);
  if (p.x < -X && std::fabs(v.x) < m) push(kWallPush, 0);
  // The end walls push only outside the goal mouth, since a push there would drive a slow puck
  // back out of the goal.
  if (goal < p.x && p.x < X && p.y > Y && std::fabs(v.y) < m) push(0, -kWallPush);
  if (goal < p.x && p.x < X && p.y < -Y && std::fabs(v.y) < m) push(0, kWallPush);
  if (-X < p.x && p.x < -goal && p.y > Y && std::fabs(v.y) < m) push(0, -kWallPush);
  if (-X < p.x && p.x < -goal && p.y < -Y && std::fabs(v.y) < m) push(0, kWallPush);
}

void PuckScript::OnCollisionBegin(const engine::Collision& collision) {
  const engine::SceneObject& other = collision.other.gameObject();
  if (other.CompareTag(GameTags::Player)) {
    double now = engine::Time::realtimeSinceStartup();
    // A hit too soon after the last accepted one is dropped whole, so a striker pressed against
    // the puck does not pile up sounds and particles. Dropped hits do not restart the wait.
    if (now - lastTimeParticle <= kStrikerHitSpacing) return;
    if (auto* strikerCallback = other.GetComponent<OnCustomCallback>()) strikerCallback->CustomCallback("Glow");
    HitEffects(collision);
    lastTimeParticle = now;
    SoundManager::Instance()->PlayPuckHitSound();
  } else if (other.CompareTag(GameTags::Border)) {
    SoundManager::Instance()->PlayBorderSound();
    HitEffects(collision);
  }
}

void PuckScript::HitEffects(const engine::Collision& collision) {
  if (OnCustomCallback* own = callback.Get()) own->CustomCallback("Glow");
  for (engine::Vec2 point : collision.contactPoints) {
    ParticlePoolManager::Instance()->InstantiateParticle({point.x, point.y, 0});
  }
}

}  // namespace Quillon::Glidepuck
