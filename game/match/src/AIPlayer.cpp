/*
 * Chooses a target from the puck's height each physics step, then moves the body towards it by a
 * limited distance. One flag, shared by the outer zones and rearmed in the middle one, makes the
 * random offset and the kick happen once per visit instead of every step.
 */
#include "game/match/AIPlayer.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/foundation/GameFlow.h"
#include "MoveTowards.h"
#include "game/match/PuckScript.h"

namespace Quillon::Glidepuck {

namespace {
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
}  // namespace

void AIPlayer::OnCreate() {
  BasePlayer::OnCreate();
  isFirstTimeOpponentsHals = true;
}

void AIPlayer::SetPuck(PuckScript* _puck) { puck = _puck; }

float AIPlayer::GetMovementSpeed() const { return speeds.For(GameFlow::Current().difficulty); }

void AIPlayer::OnPhysicsStep() {
  if (GameFlow::Current().hudState != HudState::Play) return;
  PuckScript* p = puck.Get();
  engine::RigidBody2D* body = rigidbody2D.Get();
  if (!p || !body || !boundary) return;
  engine::Vec3 puckPosition = p->transform().position();
  engine::RigidBody2D* puckBody = p->cachedRigidbody2D.Get();
  // The limit is on squared speed, so it means slower than 0.00001 units per second. A resting
  // puck is chased even in the deep zone.
  bool puckAtRest = !puckBody || puckBody->velocity().SqrMagnitude() < 1e-10f;
  const Boundary& b = *boundary;

  if (puckPosition.y < 0) {
    if (isFirstTimeOpponentsHals) {
      isFirstTimeOpponentsHals = false;
      offsetXFromTarget = engine::Random::Range(-1.0f, 1.0f);
    }
    targetPos = {Clamp(puckPosition.x + offsetXFromTarget, b.left.x, b.right.x), startPosition.y, 0};
  } else if (puckPosition.y <= kDeepZoneY || puckAtRest) {
    // Rearms the flag, so the next outer zone entered draws a new offset.
    isFirstTimeOpponentsHals = true;
    targetPos = {Clamp(puckPosition.x, b.left.x, b.right.x), Clamp(puckPosition.y, b.down.y, b.up.y), 0};
  } else {
    if (isFirstTimeOpponentsHals) {
      isFirstTimeOpponentsHals = false;
      offsetXFromTarget = engine::Random::Range(-1.0f, 1.0f);
      if (puckBody) puckBody->AddForce({0, -1}, engine::ForceMode::Impulse);
    }
    // The offset is taken from x = 0 here, not from the puck.
    targetPos = {Clamp(offsetXFromTarget, b.left.x, b.right.x), startPosition.y, 0};
  }
  // Speed times step length caps the move: 5 units per second over 0.02 s is 0.1 units.
  body->MovePosition(
      MoveTowards(body->position(), targetPos.xy(), GetMovementSpeed() * engine::Time::fixedDeltaTime()));
}

}  // namespace Quillon::Glidepuck
