// The physics step of a running match beside raw Box2D stepping the same
// world, compared fairly: the match is set up (puck, strikers, borders,
// goals and pockets), then its physics world is stepped on its own - sync of
// the bodies and colliders, the Box2D step, the contacts delivered to the
// game's components - while a plain b2World holding the same bodies, shapes
// and settings (no sleeping, as the match's world, the same iterations and
// restitution threshold) steps beside it with a contact listener that
// records every contact the way the engine's does. Both start from the same
// state and run the same number of steps, in batches taken in turn, so both
// meet the same machine. Neither side runs game code between steps (the
// computer striker is not steered), so both worlds evolve alike; the contact
// counters show they did.
//
// Counters: engine_us and raw_box2d_us per step (thread CPU time, batches
// taken in turn: BatchTiming.h), ratio = engine / raw (the median of the
// batches' ratios), floor = the most the
// engine may cost (1.25 times raw Box2D).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "BatchTiming.h"
#include "BenchFigure.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/host/Host.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ObjectFrame.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "game/flow/GameplayManager.h"
#include "game/match/Gamefield.h"
#include "game/scenes/GameScenes.h"

namespace {

using Quillon::Glidepuck::GameplayManager;
constexpr double kFloor = 1.25;
constexpr int kStepsPerBatch = 25;

std::unique_ptr<engine::Host> RunningMatch() {
  engine::HostOptions options;
  options.memoryPrefs = true;
  options.render = false;
  auto host = std::make_unique<engine::Host>(options);
  Quillon::Glidepuck::RegisterGameScenes(host->engine());
  host->engine().LoadSceneNow(Quillon::Glidepuck::kGameSceneIndex);
  host->RunFrame();
  GameplayManager::Instance()->ChangeHudState(Quillon::Glidepuck::HudState::Play);
  for (int i = 0; i < 30; ++i) host->RunFrame();
  Quillon::Glidepuck::Gamefield::Instance()->puckScript->cachedRigidbody2D->SetVelocity({6, 7});
  return host;
}

// Records each contact as it begins, with the world points of a solid one,
// as the engine's contact queue does.
class RecordingListener : public b2ContactListener {
 public:
  struct Event {
    b2Fixture* a;
    b2Fixture* b;
    b2Vec2 velocityA, velocityB;
    std::vector<b2Vec2> points;
  };
  void BeginContact(b2Contact* contact) override {
    Event e{contact->GetFixtureA(), contact->GetFixtureB(), {}, {}, {}};
    e.velocityA = e.a->GetBody()->GetLinearVelocity();
    e.velocityB = e.b->GetBody()->GetLinearVelocity();
    if (!e.a->IsSensor() && !e.b->IsSensor()) {
      b2WorldManifold world;
      contact->GetWorldManifold(&world);
      for (int i = 0; i < contact->GetManifold()->pointCount; ++i) e.points.push_back(world.points[i]);
    }
    events.push_back(std::move(e));
  }
  std::vector<Event> events;
};

b2BodyType TypeOf(engine::RigidBodyType type) {
  switch (type) {
    case engine::RigidBodyType::Kinematic: return b2_kinematicBody;
    case engine::RigidBodyType::Static: return b2_staticBody;
    case engine::RigidBodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}

// A plain Box2D world with the match's bodies: one body per rigid body with
// its object's colliders as fixtures, one static body per other collider.
struct MirrorWorld {
  std::unique_ptr<b2World> world;
  RecordingListener listener;
  std::vector<std::pair<const engine::RigidBody2D*, b2Body*>> bodies;

  explicit MirrorWorld(engine::Engine& engine) : world(std::make_unique<b2World>(b2Vec2(0, 0))) {
    world->SetAllowSleeping(false);
    world->SetContactListener(&listener);
    const float threshold = engine::PhysicsWorld::Current()->restitutionThreshold;
    for (engine::Collider* c : engine.FindAll<engine::Collider>()) {
      if (!c->isActiveAndEnabled()) continue;
      const engine::RigidBody2D* rb = c->attachedRigidbody();
      const engine::ObjectFrame frame = engine::ObjectFrame::Of(c->transform());
      b2Body* body = rb ? BodyOf(rb) : nullptr;
      if (!body) {
        b2BodyDef def;
        def.position.Set(frame.position.x, frame.position.y);
        def.angle = frame.radians;
        if (rb) {
          def.type = TypeOf(rb->bodyType);
          def.bullet = rb->bullet;
          def.linearDamping = std::max(0.0f, rb->linearDrag);
          def.angularDamping = std::max(0.0f, rb->angularDrag);
          def.fixedRotation = rb->freezeRotation;
          def.linearVelocity.Set(rb->velocity().x, rb->velocity().y);
        }
        body = world->CreateBody(&def);
        if (rb) bodies.emplace_back(rb, body);
      }
      b2FixtureDef fixture;
      b2CircleShape circle;
      b2PolygonShape box;
      const b2Vec2 offset(c->offset.x * frame.scale.x, c->offset.y * frame.scale.y);
      if (auto* cc = dynamic_cast<engine::CircleCollider*>(c)) {
        circle.m_radius = cc->worldRadius();
        circle.m_p = offset;
        fixture.shape = &circle;
      } else if (auto* bc = dynamic_cast<engine::BoxCollider*>(c)) {
        box.SetAsBox(std::fabs(bc->size.x * frame.scale.x) / 2, std::fabs(bc->size.y * frame.scale.y) / 2, offset, 0);
        fixture.shape = &box;
      } else {
        continue;
      }
      fixture.isSensor = c->isTrigger;
      fixture.restitution = std::max(0.0f, c->material.bounciness);
      fixture.friction = std::max(0.0f, c->material.friction);
      fixture.restitutionThreshold = threshold;
      body->CreateFixture(&fixture);
    }
    // Each body's mass spread evenly over its solid fixtures, as the engine does.
    for (auto& [rb, body] : bodies) {
      if (body->GetType() != b2_dynamicBody) continue;
      float area = 0;
      for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData unit;
        f->GetShape()->ComputeMass(&unit, 1.0f);
        if (!f->IsSensor()) area += unit.mass;
      }
      for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        f->SetDensity(f->IsSensor() || area <= 0 ? 0.0f : rb->mass / area);
      }
      body->ResetMassData();
    }
  }

  b2Body* BodyOf(const engine::RigidBody2D* rb) const {
    for (auto& [owner, body] : bodies) {
      if (owner == rb) return body;
    }
    return nullptr;
  }
};

// Counts the contacts the engine delivers to the puck's object.
struct ContactCounter : engine::Component {
  int64_t* count = nullptr;
  void OnCollisionBegin(const engine::Collision&) override { ++*count; }
  void OnTriggerBegin(engine::Collider&) override { ++*count; }
};

void BM_MatchPhysicsStep(benchmark::State& state) {
  auto host = RunningMatch();
  engine::PhysicsWorld& physics = *engine::PhysicsWorld::Current();
  MirrorWorld mirror(host->engine());
  const float step = engine::Time::fixedDeltaTime();

  // The puck's contacts on each side: the two worlds should find about as many.
  int64_t engineContacts = 0, rawContacts = 0;
  auto& puck = *Quillon::Glidepuck::Gamefield::Instance()->puckScript;
  puck.gameObject().AddComponent<ContactCounter>().count = &engineContacts;
  const b2Body* rawPuck = mirror.BodyOf(puck.cachedRigidbody2D.Get());

  bench::TurnTimer timer;
  for (auto _ : state) {
    timer.Batch(
        kStepsPerBatch,
        [&] {
          for (int i = 0; i < kStepsPerBatch; ++i) physics.PhysicsStep(step);
        },
        [&] {
          for (int i = 0; i < kStepsPerBatch; ++i) {
            mirror.world->Step(step, 8, 3);
            // The listener's contacts handed on, as the engine hands its own to the components.
            for (const RecordingListener::Event& e : mirror.listener.events) {
              if (e.a->GetBody() == rawPuck || e.b->GetBody() == rawPuck) ++rawContacts;
            }
            mirror.listener.events.clear();
          }
        });
  }
  state.counters["engine_us"] = timer.FirstMicros();
  state.counters["raw_box2d_us"] = timer.SecondMicros();
  state.counters["ratio"] = timer.Ratio();
  state.counters["floor"] = kFloor;
  state.counters["engine_puck_contacts"] = static_cast<double>(engineContacts);
  state.counters["raw_puck_contacts"] = static_cast<double>(rawContacts);
  bench::ReportFigure("physics step / raw Box2D", timer.Ratio(), "x", kFloor,
                      bench::Detail("engine %.2f us, raw Box2D %.2f us a step; puck contacts %lld and %lld",
                                    timer.FirstMicros(), timer.SecondMicros(),
                                    static_cast<long long>(engineContacts), static_cast<long long>(rawContacts)));
}
BENCHMARK(BM_MatchPhysicsStep)->Iterations(240);

}  // namespace

BENCHMARK_MAIN();
