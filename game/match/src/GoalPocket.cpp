/*
 * Catches a puck that enters the pocket and draws it to the rest point on each physics step, until
 * it is farther away than the hold radius.
 */
#include "game/match/GoalPocket.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/match/GameTags.h"

namespace Quillon::Glidepuck {

void GoalPocket::OnTriggerBegin(engine::Collider& other) {
  if (!other.gameObject().CompareTag(GameTags::Puck)) return;
  if (auto* body = other.gameObject().GetComponent<engine::RigidBody2D>()) caught_ = body;
}

void GoalPocket::OnPhysicsStep() {
  engine::RigidBody2D* body = caught_.Get();
  if (!body) return;
  const engine::Vec2 toRest = restPoint - body->position();
  if (toRest.Magnitude() > holdRadius) {
    caught_ = nullptr;
    return;
  }
  // With keepSpeed 0.9 and pull 2, a still puck 0.5 from rest gets a speed of 1.
  body->SetVelocity(body->velocity() * keepSpeed + toRest * pull);
}

}  // namespace Quillon::Glidepuck
