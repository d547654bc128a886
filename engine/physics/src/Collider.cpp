#include "engine/physics/Collider.h"

#include <box2d/b2_shape.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"

namespace engine {

Collider::~Collider() { PhysicsWorld::Delist(*this); }

void Collider::OnEnable() { PhysicsWorld::Enlist(*this); }
void Collider::OnDisable() { PhysicsWorld::Delist(*this); }

RigidBody2D* Collider::attachedRigidbody() const {
  for (RigidBody2D* body : gameObject().GetComponents<RigidBody2D>()) {
    if (body->enlisted_) return body;
  }
  return nullptr;
}

}  // namespace engine
