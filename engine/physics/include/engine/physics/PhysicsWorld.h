// PhysicsWorld: the engine's 2D physics over Box2D, one per run (engine
// context), without gravity. Whoever sets up the engine creates it and adds
// it with Engine::AddSystem. The run's bodies and colliders are listed in the
// context whether or not a world exists, so a world made later picks them up.
//
// Each physics step (after every component's OnPhysicsStep):
//   1. bring Box2D up to date: bodies and fixtures for newly enabled
//      components, rebuilt fixtures for edited colliders, teleports for
//      Transforms moved by other code, edited body settings;
//   2. apply move requests and forces;
//   3. b2World::Step(dt, 8 velocity, 3 position iterations);
//   4. write body poses into the Transforms, end move requests, clear forces;
//   5. dispatch the contacts and triggers that began during the step, in the
//      order Box2D found them: OnCollisionBegin / OnTriggerBegin go to every
//      active component of both objects (for a trigger, the trigger's object
//      first). A pair whose collider was destroyed or disabled by an earlier
//      callback is skipped from then on.
// Bounces need at least `restitutionThreshold` units/s of approach speed.
// Bodies never sleep.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

class b2World;

namespace engine {

class Collider;
class ContactQueue;
struct ContactEvent;
class RigidBody2D;

class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the run, or nullptr.
  static PhysicsWorld* Current();

  // Lowest approach speed (units/s) that still bounces; slower contacts
  // stick. Box2D's own default is 1 unit/s. Edits apply at the next step.
  float restitutionThreshold = 0.1f;

  void PhysicsStep(float dt) override;

  // The topmost enabled collider (trigger or not) containing a world point,
  // or nullptr. Topmost as drawn: the higher sortingOrder of a Renderable on
  // the collider's object (0 without one), then later in the engine's order.
  Collider* OverlapPoint(Vec2 world) const;
  // Every enabled collider containing the point, topmost first.
  std::vector<Collider*> OverlapPointAll(Vec2 world) const;

 private:
  friend class RigidBody2D;
  friend class Collider;

  static void Enlist(RigidBody2D& body);
  static void Delist(RigidBody2D& body);
  static void Enlist(Collider& collider);
  static void Delist(Collider& collider);

  void CreateBody(RigidBody2D& body);
  void DestroyBody(RigidBody2D& body);
  void ApplySettings(RigidBody2D& body);
  void ApplyMass(RigidBody2D& body);
  void FollowTransform(RigidBody2D& body);
  void Attach(Collider& collider);
  // `poseKept`: the collider's transform chain is known unchanged since its last step.
  void Attach(Collider& collider, bool poseKept);
  static bool PoseKept(const Collider& collider);
  void Detach(Collider& collider);
  // Moves a static collider's own body after its Transform; remembers the step's stamp.
  void FollowTransform(Collider& collider, bool poseKept);
  void BeginStep(RigidBody2D& body, float dt);
  void EndStep(RigidBody2D& body);
  void DispatchContacts();

  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactQueue> contacts_;
  std::vector<ContactEvent> dispatching_;  // storage of the contacts being delivered
};

}  // namespace engine
