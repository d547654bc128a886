// RigidBody2D: puts its object under the 2D physics world.
//
// The body is created from the object's Transform when the component is
// enabled (or at the first physics step if no world existed then) and carries
// the colliders of the same object; it is removed when the component is
// disabled or destroyed. After every physics step the body's pose is written
// into the Transform; a Transform moved by other code is picked up as a
// teleport at the start of the next step.
//
// Fields are designer data and take effect at the next physics step.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

enum class RigidBodyType { Dynamic, Kinematic, Static };
enum class ForceMode {
  Force,    // continuous, newtons, acts during the next physics step only
  Impulse,  // newton-seconds, changes the velocity at once
};

class RigidBody2D : public Component {
 public:
  ~RigidBody2D() override;

  // Dynamic: moved by contacts, forces and velocity. Kinematic: moved only by
  // its velocity, pushes dynamic bodies as if infinitely heavy. Static: still.
  RigidBodyType bodyType = RigidBodyType::Dynamic;
  // Kilograms (dynamic bodies); spread evenly over the solid colliders' area.
  // A body driven by MovePosition should weigh at most about 50 times what it
  // pushes: heavier, and Box2D's solver lets it press a light body into a
  // static wall (a 1 kg puck holds against strikers of 5 to 50 kg).
  float mass = 1.0f;
  // Linear damping per second (Box2D); 0 = none.
  float linearDrag = 0.0f;
  // Angular damping per second.
  float angularDrag = 0.05f;
  // Continuous collision against other moving bodies, so a fast body cannot
  // pass through them within one step (the puck).
  bool bullet = false;
  bool freezeRotation = false;

  // Units per second.
  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // World position of the body (its Transform's, if that was moved since the last step).
  Vec2 position() const;
  // Teleports the body (and its Transform) to a world point, keeping its velocity.
  void SetPosition(Vec2 world);

  // Requests a move to a world point during the next physics step: the body
  // gets the velocity that takes it there in one step, and is still again
  // afterwards, so it pushes what lies in its way instead of overlapping it
  // (a static wall still stops a dynamic body). A later request before the
  // step replaces an earlier one. Box2D moves a body at most 2 units per step:
  // a farther target is reached over several steps, unless the body is held
  // up on the way.
  void MovePosition(Vec2 world);

  // Force: acts during the next physics step, then is cleared (call it every
  // step for a lasting push). Impulse: changes the velocity at once by
  // impulse / mass. Only dynamic bodies respond.
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);

  // Where to draw the body this frame: between its last two physics positions,
  // by Time::physicsInterpolation(), so motion looks smooth at any frame rate.
  Vec2 InterpolatedPosition() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;

  // The settings the Box2D body was last given.
  struct Settings {
    RigidBodyType type = RigidBodyType::Dynamic;
    float mass = 0, linearDrag = 0, angularDrag = 0;
    bool bullet = false, freezeRotation = false;
    bool operator==(const Settings&) const = default;
  };
  Settings CurrentSettings() const {
    return {bodyType, mass, linearDrag, angularDrag, bullet, freezeRotation};
  }
  // Remembers the Transform as written by the physics layer.
  void RememberTransform();
  bool TransformMovedElsewhere() const;

  // Changes whenever a body of the run is enlisted or delisted.
  static inline uint64_t enlistVersion_ = 1;
  bool enlisted_ = false;
  b2Body* body_ = nullptr;
  Settings applied_;
  Vec2 velocity_;                // kept while there is no Box2D body
  float angularVelocity_ = 0;    // radians per second, likewise
  Vec2 previous_, current_;      // the last two physics positions
  Vec2 syncedPosition_;
  float syncedRotation_ = 0;
  // When the pose above was remembered: Transform::writeCount() and the structure version.
  uint64_t syncedStamp_ = 0, syncedStructure_ = 0;
  bool hasMove_ = false;
  Vec2 moveTarget_;
  bool moving_ = false;          // a move is being applied in the current step
  Vec2 moveFrom_;
  Vec2 pendingForce_;
};

}  // namespace engine
