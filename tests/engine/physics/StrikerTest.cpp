// The puck against the strikers: a bullet puck is never passed through by a
// striker, and a heavy dynamic striker driven by move requests cannot push
// the puck out through a static wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::RigidBody2D;
using engine::RigidBodyType;
using engine::SceneObject;

constexpr float kStep = 0.02f;
constexpr float kPuckRadius = 0.3f;
constexpr float kStrikerRadius = 0.5f;
constexpr float kPi = 3.14159265f;

class StrikerTest : public PhysicsFixture {
 protected:
  SceneObject& Puck(Vec2 at) {
    SceneObject& puck = Disc("Puck", at, kPuckRadius);
    Body(puck).bullet = true;
    return puck;
  }
  SceneObject& Striker(Vec2 at, float mass) { return Disc("Player", at, kStrikerRadius, RigidBodyType::Dynamic, mass); }
  // Drives `striker` every step: towards `target` at `speed` units/s, or
  // straight to it (a drag) when speed is 0.
  void Drive(RigidBody2D& striker, Vec2 target, float speed) {
    counter->onStep = [&striker, target, speed] {
      Vec2 from = striker.position();
      Vec2 d = target - from;
      float reach = speed * kStep;
      if (speed > 0 && d.Magnitude() > reach) d = d.Normalized() * reach;
      striker.MovePosition(from + d);
    };
  }
};

TEST_F(StrikerTest, BulletPuckNeverPassesThroughAMovingStriker) {
  struct Case {
    float strikerSpeed;  // units/s; 100 is a drag of 2 units per step
    float offset;        // sideways miss of the puck's path from the striker's centre
  };
  for (const Case& c : {Case{20, 0}, Case{20, 0.4f}, Case{100, 0}, Case{100, 0.4f}}) {
    for (int degrees = 0; degrees < 360; degrees += 30) {
      SCOPED_TRACE("striker " + std::to_string(c.strikerSpeed) + " units/s, offset " + std::to_string(c.offset) +
                   ", from " + std::to_string(degrees) + " degrees");
      float a = degrees * kPi / 180;
      Vec2 dir{std::cos(a), std::sin(a)};
      Vec2 side{-dir.y, dir.x};
      SceneObject& puck = Puck(dir * 3.0f + side * c.offset);
      SceneObject& striker = Striker({0, 0}, 20);
      Body(puck).SetVelocity(dir * -10.0f);
      Drive(Body(striker), dir * 20.0f, c.strikerSpeed);
      float closest = 10;
      for (int i = 0; i < 10; ++i) {
        Steps(1);
        closest = std::min(closest, Vec2::Distance(Body(puck).position(), Body(striker).position()));
      }
      EXPECT_GE(closest, kPuckRadius + kStrikerRadius - 0.01f);
      if (c.offset == 0) {  // head on: struck back, still in front of the striker
        Vec2 ahead = Body(puck).position() - Body(striker).position();
        EXPECT_GT(Vec2::Dot(ahead, dir), 0);
        EXPECT_GT(Vec2::Dot(Body(puck).velocity(), dir), 0);
      }
      counter->onStep = nullptr;
      engine.DestroyImmediate(puck);
      engine.DestroyImmediate(striker);
    }
  }
}

TEST_F(StrikerTest, DrivenStrikerCannotSqueezeThePuckThroughAWall) {
  // Right wall with its face at x = 3, top wall with its face at y = 3. The
  // puck rests against the wall (or in the corner); the striker is driven to
  // its limit, one radius from the walls, which would overlap the puck.
  struct Case {
    std::string what;
    float strikerMass;  // the puck weighs 1 kg
    Vec2 puckAt, strikerFrom, target;
    float speed;  // 0: dragged straight to the target every step
  };
  const float rest = 3 - kPuckRadius;
  const float limit = 3 - kStrikerRadius;
  std::vector<Case> cases;
  for (float mass : {5.0f, 20.0f, 50.0f}) {
    std::string m = std::to_string(static_cast<int>(mass)) + " kg ";
    cases.push_back({m + "dragged into the side wall", mass, {rest, 0}, {1, 0}, {limit, 0}, 0});
    cases.push_back({m + "gliding into the side wall", mass, {rest, 0}, {1, 0}, {limit, 0}, 20});
    cases.push_back({m + "dragged into the corner", mass, {rest, rest}, {1, 1}, {limit, limit}, 0});
    cases.push_back({m + "gliding into the corner at a slant", mass, {rest, rest}, {0.5f, 1.8f}, {limit, limit}, 20});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& side = Box("Borders", {3.5f, 0}, {1, 10});
    SceneObject& top = Box("Borders", {0, 3.5f}, {10, 1});
    SceneObject& puck = Puck(c.puckAt);
    SceneObject& striker = Striker(c.strikerFrom, c.strikerMass);
    Drive(Body(striker), c.target, c.speed);
    float deepest = -10;  // how far the puck's centre got towards (and into) the walls
    for (int i = 0; i < 300; ++i) {
      Steps(1);
      Vec2 p = Body(puck).position();
      deepest = std::max({deepest, p.x, p.y});
    }
    EXPECT_LE(deepest, rest + 0.02f);  // never further than Box2D's contact skin
    counter->onStep = nullptr;
    for (SceneObject* o : {&side, &top, &puck, &striker}) engine.DestroyImmediate(*o);
  }
}

}  // namespace
}  // namespace physicstest
