// One physics step of a running match (the real game scene: puck, strikers,
// computer striker, borders, goals) beside raw Box2D stepping the same bodies
// in the same run. The ratio counter is the match's cost over raw Box2D's.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/host/Host.h"
#include "game/flow/GameplayManager.h"
#include "game/match/Gamefield.h"
#include "game/scenes/GameScenes.h"

namespace {

using Quillon::Glidepuck::GameplayManager;

std::unique_ptr<engine::Host> RunningMatch() {
  engine::HostOptions options;
  options.memoryPrefs = true;
  options.render = false;
  auto host = std::make_unique<engine::Host>(options);
  Quillon::Glidepuck::RegisterGameScenes(host->engine());
  host->engine().LoadSceneNow(Quillon::Glidepuck::kGameSceneIndex);
  host->RunFrame();
  GameplayManager::Instance()->ChangeHudState(Quillon::Glidepuck::HudState::Play);
  auto puck = Quillon::Glidepuck::Gamefield::Instance()->puckScript;
  puck->cachedRigidbody2D->SetVelocity({6, 7});
  for (int i = 0; i < 30; ++i) host->RunFrame();
  return host;
}

// The same shapes as the match's colliders, in a plain Box2D world.
std::unique_ptr<b2World> MirrorWorld(engine::Engine& engine) {
  auto world = std::make_unique<b2World>(b2Vec2(0, 0));
  for (engine::Collider* c : engine.FindAll<engine::Collider>()) {
    engine::RigidBody2D* rb = c->attachedRigidbody();
    b2BodyDef def;
    engine::Rect r = c->bounds();
    def.position.Set(r.x + r.width / 2, r.y + r.height / 2);
    if (rb) {
      def.type = b2_dynamicBody;
      def.bullet = rb->bullet;
      def.linearDamping = rb->linearDrag;
      def.fixedRotation = true;
      def.linearVelocity.Set(rb->velocity().x, rb->velocity().y);
    }
    b2Body* body = world->CreateBody(&def);
    b2FixtureDef fixture;
    b2CircleShape circle;
    b2PolygonShape box;
    if (auto* cc = dynamic_cast<engine::CircleCollider*>(c)) {
      circle.m_radius = cc->radius;
      fixture.shape = &circle;
      fixture.density = rb ? rb->mass / (b2_pi * cc->radius * cc->radius) : 0;
    } else {
      box.SetAsBox(r.width / 2, r.height / 2);
      fixture.shape = &box;
    }
    fixture.isSensor = c->isTrigger;
    fixture.restitution = c->material.bounciness;
    fixture.friction = c->material.friction;
    body->CreateFixture(&fixture);
  }
  return world;
}

void BM_MatchPhysicsStep(benchmark::State& state) {
  auto host = RunningMatch();
  auto world = MirrorWorld(host->engine());
  const float step = engine::Time::fixedDeltaTime();

  // Each engine frame of exactly one fixed step runs one physics step of the match.
  double matchSeconds = 0, rawSeconds = 0;
  int64_t steps = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    host->engine().RunFrame(step);
    auto t1 = std::chrono::steady_clock::now();
    world->Step(step, 8, 3);
    auto t2 = std::chrono::steady_clock::now();
    matchSeconds += std::chrono::duration<double>(t1 - t0).count();
    rawSeconds += std::chrono::duration<double>(t2 - t1).count();
    ++steps;
  }
  state.counters["match_us"] = matchSeconds / steps * 1e6;
  state.counters["raw_box2d_us"] = rawSeconds / steps * 1e6;
  state.counters["ratio"] = matchSeconds / rawSeconds;
}
BENCHMARK(BM_MatchPhysicsStep)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
