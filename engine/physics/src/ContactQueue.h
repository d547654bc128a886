// ContactQueue: the Box2D contact listener of the physics world. During a
// step it only records the contacts that begin (Box2D forbids changing the
// world from inside the step); the world dispatches them after the step.
#pragma once

#include <box2d/b2_world_callbacks.h>

#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace engine {

struct ContactEvent {
  Ref<Collider> a, b;        // for a trigger contact, a is the trigger
  bool trigger = false;
  Vec2 velocityA, velocityB;  // body velocities when the contact began
  std::vector<Vec2> points;   // world contact points (solid contacts)
};

class ContactQueue : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  // The contacts recorded since the last call, in the order they began.
  std::vector<ContactEvent> Take() { return std::exchange(events_, {}); }

 private:
  std::vector<ContactEvent> events_;
};

}  // namespace engine
