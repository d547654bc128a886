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
  Vec2 points[2];             // world contact points (solid contacts; a manifold has at most 2)...
  int pointCount = 0;         // ...of which this many are set
};

class ContactQueue : public b2ContactListener {
 public:
  // Room for this many contacts beginning in one step, on both sides of the
  // trade below, before either list grows.
  static constexpr size_t kContactsAhead = 32;
  ContactQueue() { events_.reserve(kContactsAhead); }
  void BeginContact(b2Contact* contact) override;
  // Moves the contacts recorded since the last call, in the order they
  // began, into `into` (emptied first); the two lists trade their storage,
  // so a steady run records contacts without allocating.
  void TakeInto(std::vector<ContactEvent>& into) {
    into.clear();
    events_.swap(into);
  }

 private:
  std::vector<ContactEvent> events_;
};

}  // namespace engine
