// Collider: a scene object's shape in the 2D physics world.
//
// A collider belongs to the first enabled RigidBody2D on its own object and
// moves with it; an object without one gets a static body of its own (table
// borders, goal triggers), which follows the object's Transform when that is
// moved. Shapes sit in the object's frame: `offset` and the size turn with the
// object's world rotation and are multiplied by its world scale.
//
// Solid colliders block each other and report OnCollisionBegin; a trigger
// (isTrigger) blocks nothing and reports OnTriggerBegin. As in Box2D, contacts
// happen only where at least one of the two bodies is dynamic.
//
// Edits to the fields take effect at the next physics step (the fixture is
// rebuilt, so a touching contact begins again); bounds() and OverlapPoint()
// read the current fields and Transform at once.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ObjectFrame.h"
#include "engine/physics/PhysicsMaterial.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class RigidBody2D;

class Collider : public Component {
 public:
  ~Collider() override;

  // Centre of the shape in the object's frame, world units before scaling.
  Vec2 offset{};
  bool isTrigger = false;
  PhysicsMaterial material;

  // World-space axis-aligned bounding box; x, y is the lower-left corner.
  virtual Rect bounds() const = 0;
  // True when the world point lies inside (or on) the shape.
  virtual bool OverlapPoint(Vec2 world) const = 0;
  // The rigid body this collider moves with, or nullptr when it is static.
  RigidBody2D* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  ObjectFrame frame() const { return ObjectFrame::Of(transform()); }
  // The size parameters (radius, or box size), compared each step to notice edits.
  virtual Vec2 ShapeSize() const = 0;
  // False for a shape that would have no area at this scale.
  virtual bool ShapeValid(Vec2 scale) const = 0;
  // The Box2D shape in the object's frame, with `scale` applied.
  virtual std::unique_ptr<b2Shape> MakeShape(Vec2 scale) const = 0;

 private:
  friend class PhysicsWorld;

  // What the current fixture was built from.
  struct FixtureKey {
    Vec2 offset, size, scale;
    bool trigger = false;
    float friction = 0, bounciness = 0, restitutionThreshold = 0;
    bool operator==(const FixtureKey&) const = default;
  };

  bool enlisted_ = false;     // enabled and known to the physics layer
  bool attached_ = false;     // built into the world for host_ with builtKey_
  RigidBody2D* host_ = nullptr;
  b2Body* ownBody_ = nullptr;  // static body when there is no host
  b2Fixture* fixture_ = nullptr;  // nullptr for a shape without area
  FixtureKey builtKey_;
  Vec2 syncedPosition_;  // Transform as the own static body last saw it
  float syncedRotation_ = 0;
  // When the pose and scale were last brought into the world:
  // Transform::writeCount() and the structure version.
  uint64_t syncedStamp_ = 0, syncedStructure_ = 0;
  // attachedRigidbody(), as of these versions of the scene's structure and
  // of the run's enabled bodies.
  mutable RigidBody2D* hostCache_ = nullptr;
  mutable uint64_t hostStructure_ = 0, hostBodies_ = 0;
};

}  // namespace engine
