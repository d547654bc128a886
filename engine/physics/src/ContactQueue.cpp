/*
 * Records contacts as they begin during a Box2D step, copying velocities and points at once
 * because Box2D's own contact data may change before the events are delivered.
 */
#include "ContactQueue.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <utility>

#include "Box2DMath.h"

namespace engine {

void ContactQueue::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  auto* a = reinterpret_cast<Collider*>(fa->GetUserData().pointer);
  auto* b = reinterpret_cast<Collider*>(fb->GetUserData().pointer);
  if (!a || !b) return;
  ContactEvent event;
  event.trigger = fa->IsSensor() || fb->IsSensor();
  if (event.trigger) {
    // Fixtures are swapped along with colliders so that velocityA still belongs to a, now the
    // trigger. If both are sensors, Box2D's order stays.
    if (!fa->IsSensor()) {
      std::swap(a, b);
      std::swap(fa, fb);
    }
  } else {
    b2WorldManifold world;
    contact->GetWorldManifold(&world);
    int count = contact->GetManifold()->pointCount;
    for (int i = 0; i < count && i < 2; ++i) event.points[event.pointCount++] = FromB2(world.points[i]);
  }
  event.a = a;
  event.b = b;
  event.velocityA = FromB2(fa->GetBody()->GetLinearVelocity());
  event.velocityB = FromB2(fb->GetBody()->GetLinearVelocity());
  events_.push_back(std::move(event));
}

}  // namespace engine
