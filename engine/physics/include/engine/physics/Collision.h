// Collision: what a component learns when one of its object's solid colliders
// starts touching another (Component::OnCollisionBegin). Each object of the
// pair receives its own view, with the other side in `other`.
#pragma once

#include <span>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class RigidBody2D;

struct Collision {
  // The collider this object's collider touched; its tag is other.gameObject().tag.
  Collider& other;
  // The rigid body `other` belongs to, or nullptr for a static collider.
  RigidBody2D* otherBody = nullptr;
  // Velocity of the other object relative to this one (other − this), units/s,
  // at the moment the contact began.
  Vec2 relativeVelocity;
  // World points where the surfaces touched when the contact began (1 or 2);
  // valid during the call only (copy them to keep them).
  std::span<const Vec2> contactPoints;
};

}  // namespace engine
