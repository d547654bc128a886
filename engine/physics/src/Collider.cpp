/*
 * Registers a collider with the physics lists while it is enabled and looks up the rigid body that
 * carries it.
 */
#include "engine/physics/Collider.h"

#include <box2d/b2_shape.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"

namespace engine {

Collider::~Collider() { PhysicsWorld::Delist(*this); }

void Collider::OnEnable() { PhysicsWorld::Enlist(*this); }
void Collider::OnDisable() { PhysicsWorld::Delist(*this); }

// The answer, null included, is cached until the object tree or the set of enlisted bodies
// changes; the first enlisted body on the object wins.
RigidBody2D* Collider::attachedRigidbody() const {
  if (hostStructure_ == SceneObject::structureVersion() && hostBodies_ == RigidBody2D::enlistVersion_) return hostCache_;
  hostCache_ = nullptr;
  gameObject().ForEachComponent<RigidBody2D>([this](RigidBody2D& body) {
    if (!hostCache_ && body.enlisted_) hostCache_ = &body;
  });
  hostStructure_ = SceneObject::structureVersion();
  hostBodies_ = RigidBody2D::enlistVersion_;
  return hostCache_;
}

}  // namespace engine
