/*
 * Keeps a physics body and its object's Transform in agreement. While body_ exists, velocities are
 * read from and written to it; without one, velocity_ and angularVelocity_ hold them. SetPosition
 * writes both sides and remembers the pose, so later reads can tell whether the Transform has
 * since been moved by other code, in which case its position wins over the body's.
 */
#include "engine/physics/RigidBody2D.h"

#include <box2d/b2_body.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "Box2DMath.h"
#include "engine/physics/ObjectFrame.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
RigidBody2D::~RigidBody2D() { PhysicsWorld::Delist(*this); }

void RigidBody2D::OnEnable() { PhysicsWorld::Enlist(*this); }
void RigidBody2D::OnDisable() { PhysicsWorld::Delist(*this); }

Vec2 RigidBody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void RigidBody2D::SetVelocity(Vec2 v) {
  if (body_) {
    body_->SetLinearVelocity(ToB2(v));
  } else {
    velocity_ = v;
  }
}

float RigidBody2D::angularVelocity() const {
  return (body_ ? body_->GetAngularVelocity() : angularVelocity_) / ObjectFrame::kDegreesToRadians;
}

void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
  float radians = degreesPerSecond * ObjectFrame::kDegreesToRadians;
  if (body_) {
    body_->SetAngularVelocity(radians);
  } else {
    // Stored in radians like the body's own value, so angularVelocity() can divide either by the
    // same factor.
    angularVelocity_ = radians;
  }
}

Vec2 RigidBody2D::position() const {
  // A Transform written since the last step is where the body will start the next one.
  if (!body_ || TransformMovedElsewhere()) return transform().position().xy();
  return FromB2(body_->GetPosition());
}

void RigidBody2D::SetPosition(Vec2 world) {
  Transform& t = transform();
  t.SetPosition({world.x, world.y, t.position().z});
  if (body_) body_->SetTransform(ToB2(world), body_->GetAngle());
  // Equal ends make InterpolatedPosition() return the new place at once instead of gliding from
  // the old one.
  previous_ = current_ = world;
  RememberTransform();
}

void RigidBody2D::MovePosition(Vec2 world) {
  moveTarget_ = world;
  hasMove_ = true;
}

void RigidBody2D::AddForce(Vec2 force, ForceMode mode) {
  if (bodyType != RigidBodyType::Dynamic) return;
  if (mode == ForceMode::Force) {
    pendingForce_ += force;
    return;
  }
  // Other modes change velocity at once: force 6 on mass 2 adds 3, while a mass of 0 or less
  // counts as 1.
  float m = mass > 0 ? mass : 1.0f;  // a bad mass is reported when it is applied
  SetVelocity(velocity() + force / m);
}

Vec2 RigidBody2D::InterpolatedPosition() const {
  if (!body_) return transform().position().xy();
  if (TransformMovedElsewhere()) return transform().position().xy();
  float a = Time::physicsInterpolation();
  // Going from 2 to 6 with a = 0.25 gives 3.
  return previous_ + (current_ - previous_) * a;
}

void RigidBody2D::RememberTransform() {
  syncedPosition_ = transform().position().xy();
  syncedRotation_ = transform().rotation();
  syncedStamp_ = Transform::writeCount();
  syncedStructure_ = SceneObject::structureVersion();
}

bool RigidBody2D::TransformMovedElsewhere() const {
  const Transform& t = transform();
  // Nothing written up the chain since: the pose is the one remembered.
  if (syncedStructure_ == SceneObject::structureVersion() && t.UnchangedSince(syncedStamp_)) return false;
  // A newer stamp alone proves no move, so the pose itself is compared.
  return PoseChanged(t.position().xy(), t.rotation(), syncedPosition_, syncedRotation_);
}

}  // namespace engine
