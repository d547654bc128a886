#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/RefSnapshot.h"
#include "engine/core/SceneObject.h"
#include "Box2DMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "ContactQueue.h"
#include "engine/physics/ObjectFrame.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Renderable.h"

namespace engine {
namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// The run's enabled bodies and colliders, kept whether or not a world exists
// yet, so that a world created later (or recreated) picks them up; and the
// run's world.
struct Registry {
  std::vector<RigidBody2D*> bodies;
  std::vector<Collider*> colliders;
  PhysicsWorld* world = nullptr;
};
Registry& registry() { return EngineContext::Current("the physics").Get<Registry>(); }
PhysicsWorld* CurrentWorld() {
  Registry* r = EngineContext::PeekCurrent<Registry>();
  return r ? r->world : nullptr;
}

template <class T>
void Remove(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

b2BodyType BodyTypeOf(RigidBodyType type) {
  switch (type) {
    case RigidBodyType::Kinematic: return b2_kinematicBody;
    case RigidBodyType::Static: return b2_staticBody;
    case RigidBodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}

std::string Where(const Component& c) { return "\"" + c.gameObject().Path() + "\""; }

// Logs settings Box2D cannot use; they are replaced when applied.
void ReportBadSettings(const RigidBody2D& body) {
  // Written as a negation so that a NaN mass is caught too.
  if (body.bodyType == RigidBodyType::Dynamic && !(body.mass > 0)) {
    Log::Error("RigidBody2D on " + Where(body) + ": mass must be above 0 kg, got " + std::to_string(body.mass) +
               "; using 1 kg.");
  }
  if (body.linearDrag < 0 || body.angularDrag < 0) {
    Log::Error("RigidBody2D on " + Where(body) + ": drag cannot be negative; using 0.");
  }
}

bool Alive(const Collider* c) { return c && c->isActiveAndEnabled(); }

float Degrees(float radians) { return radians / ObjectFrame::kDegreesToRadians; }
}  // namespace

PhysicsWorld::PhysicsWorld() {
  Registry& r = registry();
  if (r.world) throw std::logic_error("Only one physics world can exist at a time.");
  world_ = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
  world_->SetAllowSleeping(false);
  contacts_ = std::make_unique<ContactQueue>();
  dispatching_.reserve(ContactQueue::kContactsAhead);
  world_->SetContactListener(contacts_.get());
  r.world = this;
  for (size_t i = 0; i < r.bodies.size(); ++i) CreateBody(*r.bodies[i]);
  for (size_t i = 0; i < r.colliders.size(); ++i) Attach(*r.colliders[i]);
}

PhysicsWorld::~PhysicsWorld() {
  if (Engine::HasCurrent()) Engine::Current().RemoveSystem(this);
  // Box2D frees every body and fixture with the world; the components keep
  // their state and get new ones from the next world.
  Registry& r = registry();
  // Velocities are saved while the Box2D bodies still exist, and each raw pointer is cleared,
  // because the components outlive this world.
  for (RigidBody2D* body : r.bodies) {
    if (body->body_) {
      body->velocity_ = FromB2(body->body_->GetLinearVelocity());
      body->angularVelocity_ = body->body_->GetAngularVelocity();
    }
    body->body_ = nullptr;
    body->moving_ = false;
  }
  for (Collider* c : r.colliders) {
    c->attached_ = false;
    c->host_ = nullptr;
    c->ownBody_ = nullptr;
    c->fixture_ = nullptr;
  }
  world_->SetContactListener(nullptr);
  world_.reset();
  if (r.world == this) r.world = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return CurrentWorld(); }

void PhysicsWorld::Enlist(RigidBody2D& body) {
  if (body.enlisted_) return;
  body.enlisted_ = true;
  // The version must change before CreateBody: the colliders it attaches look up their host
  // through a cache keyed on it, and a stale entry would miss this body.
  ++RigidBody2D::enlistVersion_;
  registry().bodies.push_back(&body);
  if (PhysicsWorld* world = CurrentWorld()) world->CreateBody(body);
}

void PhysicsWorld::Delist(RigidBody2D& body) {
  if (!body.enlisted_) return;
  // Clearing the flag and changing the version first keeps DestroyBody from hanging the freed
  // colliders back on this body. Pending moves and forces are dropped at the end; velocity is kept
  // for the next enable.
  body.enlisted_ = false;
  ++RigidBody2D::enlistVersion_;
  if (Registry* r = EngineContext::PeekCurrent<Registry>()) Remove(r->bodies, &body);
  if (PhysicsWorld* world = CurrentWorld()) world->DestroyBody(body);
  body.hasMove_ = false;
  body.pendingForce_ = {};
}

void PhysicsWorld::Enlist(Collider& collider) {
  if (collider.enlisted_) return;
  collider.enlisted_ = true;
  registry().colliders.push_back(&collider);
  if (PhysicsWorld* world = CurrentWorld()) world->Attach(collider);
}

void PhysicsWorld::Delist(Collider& collider) {
  if (!collider.enlisted_) return;
  collider.enlisted_ = false;
  if (Registry* r = EngineContext::PeekCurrent<Registry>()) Remove(r->colliders, &collider);
  if (PhysicsWorld* world = CurrentWorld()) world->Detach(collider);
}

void PhysicsWorld::CreateBody(RigidBody2D& body) {
  if (body.body_) return;
  const Transform& t = body.transform();
  Vec2 p = t.position().xy();
  ReportBadSettings(body);
  // Raw values are stored, not the corrected ones, so a mass of 0 compares equal at the next step
  // and is logged once, not at every step.
  body.applied_ = body.CurrentSettings();
  b2BodyDef def;
  def.type = BodyTypeOf(body.bodyType);
  def.position = ToB2(p);
  def.angle = t.rotation() * ObjectFrame::kDegreesToRadians;
  def.linearVelocity = ToB2(body.velocity_);
  def.angularVelocity = body.angularVelocity_;
  def.linearDamping = std::max(0.0f, body.linearDrag);
  def.angularDamping = std::max(0.0f, body.angularDrag);
  def.bullet = body.bullet;
  def.fixedRotation = body.freezeRotation;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
  // body_ must be set before the colliders attach, since Attach calls CreateBody for a host that
  // has none.
  body.body_ = world_->CreateBody(&def);
  body.previous_ = body.current_ = p;
  body.RememberTransform();
  body.moving_ = false;
  // Take over this object's colliders (from their own static bodies, if any).
  for (Collider* c : body.gameObject().GetComponents<Collider>()) Attach(*c);
  ApplyMass(body);
}

void PhysicsWorld::DestroyBody(RigidBody2D& body) {
  if (!body.body_) return;
  body.velocity_ = FromB2(body.body_->GetLinearVelocity());
  body.angularVelocity_ = body.body_->GetAngularVelocity();
  std::vector<Collider*> carried;
  // Box2D frees the fixtures with the body, so the colliders only forget them here. They are
  // reattached after body_ is null, when they find another enlisted body on the object or become
  // static.
  for (Collider* c : registry().colliders) {
    if (c->host_ != &body) continue;
    c->attached_ = false;
    c->host_ = nullptr;
    c->fixture_ = nullptr;  // freed with the body
    carried.push_back(c);
  }
  world_->DestroyBody(body.body_);
  body.body_ = nullptr;
  body.moving_ = false;
  // Colliders that stay behind on an active object become static.
  for (Collider* c : carried) {
    if (c->gameObject().activeInHierarchy()) Attach(*c);
  }
}

void PhysicsWorld::ApplySettings(RigidBody2D& body) {
  RigidBody2D::Settings wanted = body.CurrentSettings();
  if (wanted == body.applied_) return;
  ReportBadSettings(body);
  b2Body* b = body.body_;
  if (wanted.type != body.applied_.type) b->SetType(BodyTypeOf(wanted.type));
  b->SetLinearDamping(std::max(0.0f, wanted.linearDrag));
  b->SetAngularDamping(std::max(0.0f, wanted.angularDrag));
  b->SetBullet(wanted.bullet);
  b->SetFixedRotation(wanted.freezeRotation);
  body.applied_ = wanted;
  // Runs last because densities are not maintained while a body is kinematic or static; a body
  // that has just become dynamic needs them worked out now.
  ApplyMass(body);
}

void PhysicsWorld::ApplyMass(RigidBody2D& body) {
  b2Body* b = body.body_;
  if (!b || b->GetType() != b2_dynamicBody) return;
  float mass = body.mass > 0 ? body.mass : 1.0f;
  // The mass spreads evenly over the solid area; triggers weigh nothing.
  float area = 0;
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    b2MassData unit;
    // At density 1 the mass equals the area. A 2 kg body with solid areas 3 and 1 gets density 2 /
    // 4 = 0.5, so they weigh 1.5 and 0.5 kg.
    f->GetShape()->ComputeMass(&unit, 1.0f);
    area += unit.mass;
  }
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
    f->SetDensity(f->IsSensor() || area <= 0 ? 0.0f : mass / area);
  }
  b->ResetMassData();
  // Without solid shapes no density can carry the mass, so it is set directly; with zero inertia,
  // torques do not turn the body.
  if (area <= 0) {
    b2MassData data;
    data.mass = mass;
    data.center = b2Vec2(0.0f, 0.0f);
    data.I = 0.0f;
    b->SetMassData(&data);
  }
}

void PhysicsWorld::FollowTransform(RigidBody2D& body) {
  if (!body.TransformMovedElsewhere()) return;
  const Transform& t = body.transform();
  Vec2 p = t.position().xy();
  body.body_->SetTransform(ToB2(p), t.rotation() * ObjectFrame::kDegreesToRadians);
  // Both positions jump together, so drawing does not sweep the body across the teleport.
  body.previous_ = body.current_ = p;
  body.RememberTransform();
}

void PhysicsWorld::Attach(Collider& collider) { Attach(collider, PoseKept(collider)); }

// Structure covers reparenting, the stamp covers writes; either one alone would miss a change of
// world pose.
bool PhysicsWorld::PoseKept(const Collider& collider) {
  return collider.syncedStructure_ == SceneObject::structureVersion() &&
         collider.transform().UnchangedSince(collider.syncedStamp_);
}

// Rebuilds the collider's fixture if anything baked into it has changed, and otherwise returns
// early, so it can be called at every step. The key must be compared before Detach, which clears
// the host_ and attached_ it is checked with.
void PhysicsWorld::Attach(Collider& collider, bool poseKept) {
  if (!collider.enlisted_) return;
  RigidBody2D* host = collider.hostStructure_ == SceneObject::structureVersion() &&
                              collider.hostBodies_ == RigidBody2D::enlistVersion_
                          ? collider.hostCache_
                          : collider.attachedRigidbody();
  if (host && !host->body_) CreateBody(*host);  // attaches this collider too
  const Transform& t = collider.transform();
  // The scale only changes with a write up the chain or a move in the tree.
  poseKept = poseKept && collider.attached_;
  const Vec3 lossy = poseKept ? Vec3{} : t.lossyScale();
  const Vec2 scale = poseKept ? collider.builtKey_.scale : Vec2{lossy.x, lossy.y};
  // A setting copied into the fixture must be part of this key; one left out would make edits to
  // it have no effect until something else changed.
  Collider::FixtureKey key{collider.offset,
                           collider.ShapeSize(),
                           scale,
                           collider.isTrigger,
                           collider.material.friction,
                           collider.material.bounciness,
                           restitutionThreshold};
  if (collider.attached_ && collider.host_ == host && collider.builtKey_ == key) return;
  const ObjectFrame frame = ObjectFrame::Of(collider.transform());
  Detach(collider);
  b2Body* body = nullptr;
  if (host) {
    body = host->body_;
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(frame.position);
    def.angle = frame.radians;
    collider.ownBody_ = world_->CreateBody(&def);
    collider.syncedPosition_ = frame.position;
    collider.syncedRotation_ = collider.transform().rotation();
    body = collider.ownBody_;
  }
  // Set even when the shape is invalid: the unchanged key then stops the next step from retrying
  // and logging the same error again.
  collider.attached_ = true;
  collider.host_ = host;
  collider.builtKey_ = key;
  if (collider.ShapeValid(frame.scale)) {
    // CreateFixture clones the shape, so the local one may be freed at the end of this block.
    std::unique_ptr<b2Shape> shape = collider.MakeShape(frame.scale);
    b2FixtureDef def;
    def.shape = shape.get();
    def.isSensor = collider.isTrigger;
    def.friction = std::max(0.0f, collider.material.friction);
    def.restitution = std::max(0.0f, collider.material.bounciness);
    def.restitutionThreshold = std::max(0.0f, restitutionThreshold);
    def.density = 0.0f;  // ApplyMass spreads the body's mass
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    collider.fixture_ = body->CreateFixture(&def);
  } else {
    Log::Error("Collider on " + Where(collider) + " has no area (its size is zero or negative); it takes no part in physics.");
  }
  if (host) ApplyMass(*host);
}

void PhysicsWorld::Detach(Collider& collider) {
  if (!collider.attached_) return;
  RigidBody2D* host = collider.host_;
  // A fixture on a host is removed alone, while an own static body takes its fixture with it. The
  // host's mass is then spread over what remains.
  if (host && host->body_ && collider.fixture_) host->body_->DestroyFixture(collider.fixture_);
  if (collider.ownBody_) world_->DestroyBody(collider.ownBody_);
  collider.fixture_ = nullptr;
  collider.ownBody_ = nullptr;
  collider.host_ = nullptr;
  collider.attached_ = false;
  if (host) ApplyMass(*host);
}

void PhysicsWorld::FollowTransform(Collider& collider, bool poseKept) {
  // Stamped before the early return, and for carried colliders as well, since PoseKept relies on
  // it for all of them at the next step.
  collider.syncedStamp_ = Transform::writeCount();
  collider.syncedStructure_ = SceneObject::structureVersion();
  if (!collider.ownBody_ || poseKept) return;
  const Transform& t = collider.transform();
  Vec2 p = t.position().xy();
  if (!PoseChanged(p, t.rotation(), collider.syncedPosition_, collider.syncedRotation_)) return;
  collider.ownBody_->SetTransform(ToB2(p), t.rotation() * ObjectFrame::kDegreesToRadians);
  collider.syncedPosition_ = p;
  collider.syncedRotation_ = t.rotation();
}

void PhysicsWorld::BeginStep(RigidBody2D& body, float dt) {
  b2Body* b = body.body_;
  body.moving_ = false;
  if (body.hasMove_) {
    body.hasMove_ = false;
    if (b->GetType() != b2_staticBody) {
      body.moveFrom_ = FromB2(b->GetPosition());
      // Box2D damps a dynamic body's velocity before moving it; start faster by
      // as much so the move still arrives in this step.
      float damping = b->GetType() == b2_dynamicBody ? b->GetLinearDamping() : 0.0f;
      // For 1 unit at dt 0.02 and damping 5 this gives 1 / 0.02 * 1.1 = 55; Box2D divides by 1.1,
      // and 50 units/s for 0.02 s covers the unit.
      b->SetLinearVelocity(ToB2((body.moveTarget_ - body.moveFrom_) / dt * (1.0f + dt * damping)));
      body.moving_ = true;
    }
  }
  if (body.pendingForce_ != Vec2{} && b->GetType() == b2_dynamicBody) b->ApplyForceToCenter(ToB2(body.pendingForce_), true);
  body.pendingForce_ = {};
}

void PhysicsWorld::EndStep(RigidBody2D& body) {
  b2Body* b = body.body_;
  if (b->GetType() == b2_staticBody) return;
  Vec2 p = FromB2(b->GetPosition());
  Transform& t = body.transform();
  // z is kept because Box2D knows only x and y.
  t.SetPosition({p.x, p.y, t.position().z});
  t.SetRotation(Degrees(b->GetAngle()));
  body.previous_ = body.current_;
  body.current_ = p;
  // Must follow the writes above, or the next FollowTransform would take them for a teleport.
  body.RememberTransform();
  if (!body.moving_) return;
  body.moving_ = false;
  // The velocity served only to make the move; left in place, it would carry the body past the
  // target.
  b->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
  // Box2D held the move to b2_maxTranslation: go on next step while the body
  // keeps making headway (a body that was stopped on the way gives up).
  float wanted = Vec2::Distance(body.moveTarget_, body.moveFrom_);
  float moved = Vec2::Distance(p, body.moveFrom_);
  // With the limit of 2, a target 5 away is reached in steps of 2, 2 and 1. Stopped after 0.5 on
  // the first, the body falls short of 1 and the request ends.
  if (wanted > b2_maxTranslation + 1e-4f && moved >= 0.5f * b2_maxTranslation) body.hasMove_ = true;
}

void PhysicsWorld::PhysicsStep(float dt) {
  // Also keeps BeginStep from dividing by zero.
  if (dt <= 0) return;
  Registry& r = registry();
  // No game code runs until the contacts are dispatched, so the lists hold still.
  for (RigidBody2D* body : r.bodies) {
    if (!body->body_) CreateBody(*body);
  }
  for (Collider* c : r.colliders) {
    // Nothing written up its chain since the last step: the same pose and scale.
    const bool kept = PoseKept(*c);
    // The flag is read before FollowTransform renews the stamps, and shared by both calls.
    Attach(*c, kept);
    FollowTransform(*c, kept);
  }
  for (RigidBody2D* body : r.bodies) {
    ApplySettings(*body);
    FollowTransform(*body);
    BeginStep(*body, dt);
  }
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  for (RigidBody2D* body : r.bodies) EndStep(*body);
  DispatchContacts();
}

namespace {
// Sends to every active component of `self`'s object while both colliders
// live: `send(Component&, Collider& other)`. The receivers are the object's
// components when the delivery begins.
template <class Send>
void Deliver(const Ref<Collider>& self, const Ref<Collider>& other, Send&& send) {
  Collider* s = self.Get();
  if (!Alive(s) || !Alive(other.Get())) return;
  // Iterating a snapshot of Refs lets a callback add or remove components; newly added ones do not
  // receive this event.
  for (const Ref<Component>& receiver : RefSnapshot<Component>(s->gameObject().components())) {
    Collider* o = other.Get();
    // Checked before each receiver because the previous one may have disabled or destroyed either
    // side.
    if (!Alive(self.Get()) || !Alive(o)) return;
    Component* c = receiver.Get();
    if (c && c->isActiveAndEnabled()) send(*c, *o);
  }
}
}  // namespace

void PhysicsWorld::DispatchContacts() {
  // Taken out of the member while the callbacks run, and handed back with its storage.
  std::vector<ContactEvent> events = std::move(dispatching_);
  contacts_->TakeInto(events);
  for (const ContactEvent& e : events) {
    if (e.trigger) {
      auto send = [](Component& c, Collider& other) { c.OnTriggerBegin(other); };
      Deliver(e.a, e.b, send);
      Deliver(e.b, e.a, send);
      continue;
    }
    for (const bool first : {true, false}) {
      const Ref<Collider>& self = first ? e.a : e.b;
      const Ref<Collider>& other = first ? e.b : e.a;
      Collider* o = other.Get();
      // Collision holds a reference, so a destroyed collider must be ruled out before it is built.
      if (!o) continue;
      // Each side sees the other's motion: with A at 3 and B at -1 along x, A gets -4 and B gets
      // 4.
      Collision collision{*o, nullptr, first ? e.velocityB - e.velocityA : e.velocityA - e.velocityB,
                          std::span<const Vec2>(e.points, static_cast<size_t>(e.pointCount))};
      Deliver(self, other, [&collision](Component& c, Collider& to) {
        // Looked up per receiver, since an earlier callback may have removed the body.
        collision.otherBody = to.attachedRigidbody();
        c.OnCollisionBegin(collision);
      });
    }
  }
  events.clear();
  dispatching_ = std::move(events);
}

Collider* PhysicsWorld::OverlapPoint(Vec2 world) const {
  std::vector<Collider*> hits = OverlapPointAll(world);
  return hits.empty() ? nullptr : hits.front();
}

std::vector<Collider*> PhysicsWorld::OverlapPointAll(Vec2 world) const {
  std::vector<Collider*> hits;
  for (Collider* c : registry().colliders) {
    if (c->isActiveAndEnabled() && c->OverlapPoint(world)) hits.push_back(c);
  }
  if (hits.size() < 2) return hits;
  std::unordered_map<const SceneObject*, int> order;
  // An object the traversal below does not reach keeps -1 and sorts behind the others of equal
  // sortingOrder.
  for (Collider* c : hits) order[&c->gameObject()] = -1;
  int index = 0;
  Engine::Current().ForEachActiveObject([&](SceneObject& o) {
    auto it = order.find(&o);
    if (it != order.end()) it->second = index;
    ++index;
  });
  auto sorting = [](const Collider* c) {
    for (Renderable* r : c->gameObject().GetComponents<Renderable>()) {
      if (r->isActiveAndEnabled()) return r->sortingOrder;
    }
    return 0;
  };
  // sortingOrder 2 at index 3 comes before 0 at index 7. Colliders of one object tie, and the
  // stable sort leaves them in registry order.
  std::stable_sort(hits.begin(), hits.end(), [&](const Collider* a, const Collider* b) {
    int sa = sorting(a), sb = sorting(b);
    if (sa != sb) return sa > sb;
    return order[&a->gameObject()] > order[&b->gameObject()];
  });
  return hits;
}

}  // namespace engine
