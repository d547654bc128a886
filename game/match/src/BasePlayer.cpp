/*
 * Remembers the striker's physics body, its collider and its place at creation, so that a later
 * reset returns it there, through the body when it has one.
 */
#include "game/match/BasePlayer.h"

#include "engine/core/SceneObject.h"

namespace Quillon::Glidepuck {

void BasePlayer::OnCreate() {
  rigidbody2D = gameObject().GetComponent<engine::RigidBody2D>();
  collider = gameObject().GetComponent<engine::CircleCollider>();
  startPosition = transform().position();
}

void BasePlayer::ResetPosition() {
  if (engine::RigidBody2D* body = rigidbody2D.Get()) {
    body->SetPosition(startPosition.xy());
  } else {
    transform().SetPosition(startPosition);
  }
}

}  // namespace Quillon::Glidepuck
