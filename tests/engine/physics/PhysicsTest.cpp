// Bodies under the physics world: free motion, drag, forces and impulses
// against the mass, move requests, bounces, drawing between physics states,
// world bounds and point queries.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Renderable.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::BoxCollider;
using engine::CircleCollider;
using engine::ForceMode;
using engine::Rect;
using engine::RigidBody2D;
using engine::RigidBodyType;
using engine::SceneObject;

// Builds bodies and colliders through the fixture, moves the clock on, and compares the outcome
// with values worked out by hand. Steps advances by exact physics steps, the drawing test also
// runs single frames, and the bounds and overlap tests run none. Cases of one test share a world,
// so the loops with moving bodies destroy their objects before the next round. kStep has to match
// the engine's physics step, because the expected values are computed from it.
constexpr float kStep = 0.02f;

class PhysicsTest : public PhysicsFixture {};

// The copies evaluate each argument once, and do/while makes the macro a single statement. Commas
// inside braces would split the arguments, so callers write Vec2(x, y) with parentheses.
#define EXPECT_VEC_NEAR(actual, expected, tolerance) \
  do {                                                \
    Vec2 a_ = (actual), e_ = (expected);              \
    EXPECT_NEAR(a_.x, e_.x, tolerance);               \
    EXPECT_NEAR(a_.y, e_.y, tolerance);               \
  } while (0)

TEST_F(PhysicsTest, BodyTravelsAtItsVelocitySlowedOnlyByDrag) {
  struct Case {
    float drag;
    float speedAfter;  // after 50 steps of 0.02 s
    float distance;
  };
  // Box2D damping divides the velocity by (1 + dt * drag) each step, then moves.
  float keep = 1.0f / (1.0f + kStep * 1.0f), speed = 1, distance = 0;
  // The speed is reduced before it is used for the distance, matching the order above. With drag
  // 1, keep is 1 / 1.02, so 50 steps leave a speed of about 0.3715 and a distance of about 0.6285.
  for (int i = 0; i < 50; ++i) {
    speed *= keep;
    distance += speed * kStep;
  }
  for (const Case& c : {Case{0, 1, 1}, Case{1, speed, distance}}) {
    SCOPED_TRACE("drag " + std::to_string(c.drag));
    SceneObject& ball = Disc("Ball", {0, 2}, 0.25f);
    Body(ball).linearDrag = c.drag;
    Body(ball).SetVelocity({1, 0});
    Steps(50);
    EXPECT_VEC_NEAR(Body(ball).position(), Vec2(c.distance, 2), 1e-4f);
    EXPECT_VEC_NEAR(ball.transform().position().xy(), Vec2(c.distance, 2), 1e-4f);
    EXPECT_NEAR(Body(ball).velocity().x, c.speedAfter, 1e-4f);
    engine.DestroyImmediate(ball);
  }
}

TEST_F(PhysicsTest, ForcesAndImpulsesActOnTheBodysMass) {
  struct Case {
    std::string shape;
    RigidBodyType type;
    Vec2 velocityAfterImpulse;  // impulse (4, 0) on 2 kg
    Vec2 velocityAfterForce;    // then force (2, 0) for one step
  };
  // An impulse of 4 on 2 kg adds 4 / 2 = 2 units/s. A force of 2 over one step adds 2 / 2 * 0.02 =
  // 0.02, giving 2.02. The kinematic body takes neither.
  const std::vector<Case> cases = {
      {"circle", RigidBodyType::Dynamic, {2, 0}, {2.02f, 0}},
      {"box", RigidBodyType::Dynamic, {2, 0}, {2.02f, 0}},
      {"circle and a trigger, which weighs nothing", RigidBodyType::Dynamic, {2, 0}, {2.02f, 0}},
      {"kinematic circle", RigidBodyType::Kinematic, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    SceneObject& o = SceneObject::Create("Body");
    auto& body = o.AddComponent<RigidBody2D>();
    body.bodyType = c.type;
    body.mass = 2;
    // The label also selects what is built: exactly "box" gives a box, other texts a circle, and a
    // text containing "trigger" adds the sensor. Rewording a label can change the case.
    if (c.shape == "box") {
      o.AddComponent<BoxCollider>().size = {0.5f, 0.8f};
    } else {
      o.AddComponent<CircleCollider>().radius = 0.25f;
    }
    if (c.shape.find("trigger") != std::string::npos) {
      auto& sensor = o.AddComponent<CircleCollider>();
      sensor.radius = 3;
      sensor.isTrigger = true;
    }
    body.AddForce({4, 0}, ForceMode::Impulse);
    // An impulse shows in the velocity at once, before a step has run; the force below needs the
    // next step.
    EXPECT_VEC_NEAR(body.velocity(), c.velocityAfterImpulse, 1e-5f);
    body.AddForce({2, 0});
    Steps(1);
    EXPECT_VEC_NEAR(body.velocity(), c.velocityAfterForce, 1e-4f);
    Steps(1);  // the force lasted one step only
    EXPECT_VEC_NEAR(body.velocity(), c.velocityAfterForce, 1e-4f);
    engine.DestroyImmediate(o);
  }
}

TEST_F(PhysicsTest, MovePositionArrivesInOneStepAndLeavesTheBodyStill) {
  for (RigidBodyType type : {RigidBodyType::Kinematic, RigidBodyType::Dynamic}) {
    SCOPED_TRACE(type == RigidBodyType::Kinematic ? "kinematic" : "heavy dynamic");
    SceneObject& striker = Disc("Player", {0, 0}, 0.5f, type, 20);
    RigidBody2D& body = Body(striker);
    body.MovePosition({5, 5});
    body.MovePosition({1.5f, -0.5f});  // replaces the first request
    Steps(1);
    EXPECT_VEC_NEAR(body.position(), Vec2(1.5f, -0.5f), 1e-4f);
    EXPECT_VEC_NEAR(striker.transform().position().xy(), Vec2(1.5f, -0.5f), 1e-4f);
    // Covering the distance in one step takes a high speed for that step; none of it may remain,
    // or the body would drift during the next three steps.
    EXPECT_VEC_NEAR(body.velocity(), Vec2(0, 0), 1e-6f);
    Steps(3);
    EXPECT_VEC_NEAR(body.position(), Vec2(1.5f, -0.5f), 1e-4f);

    // Box2D moves a body at most 2 units per step: 5 units take three steps.
    body.MovePosition({6.5f, -0.5f});
    Steps(1);
    EXPECT_VEC_NEAR(body.position(), Vec2(3.5f, -0.5f), 1e-3f);
    // The one request stays in force until it is fulfilled: x goes from 1.5 to 3.5, then 5.5, and
    // the last step covers the remaining 1 unit.
    Steps(2);
    EXPECT_VEC_NEAR(body.position(), Vec2(6.5f, -0.5f), 1e-3f);
    Steps(2);
    EXPECT_VEC_NEAR(body.position(), Vec2(6.5f, -0.5f), 1e-3f);
    EXPECT_VEC_NEAR(body.velocity(), Vec2(0, 0), 1e-6f);
    engine.DestroyImmediate(striker);
  }
}

TEST_F(PhysicsTest, BodyIsDrawnBetweenItsLastTwoPhysicsStates) {
  SceneObject& ball = Disc("Ball", {0, 0}, 0.25f);
  RigidBody2D& body = Body(ball);
  body.SetVelocity({1, 0});
  // Steps of 0.02 s under frames of 1/60 s: drawn one step behind the clock,
  // so the drawn x is the game time minus one step, smoothly, every frame.
  for (int frame = 1; frame <= 20; ++frame) {
    engine.RunFrame();
    // The speed is 1, so distance equals time. At a game time of 1/60 s the difference is negative
    // and the ball is still drawn at 0; at 2/60 s it is drawn at 0.0133.
    float expected = std::max(0.0f, static_cast<float>(engine::Time::time()) - kStep);
    EXPECT_NEAR(body.InterpolatedPosition().x, expected, 1e-4f) << "frame " << frame;
  }
  // A teleport is drawn at once, without a smear from the old place.
  body.SetPosition({4, 1});
  // Read before another frame runs, so the teleport itself has to replace the older state that
  // drawing blends from.
  EXPECT_VEC_NEAR(body.InterpolatedPosition(), Vec2(4, 1), 1e-6f);
  EXPECT_VEC_NEAR(ball.transform().position().xy(), Vec2(4, 1), 1e-6f);
  Steps(1);
  EXPECT_VEC_NEAR(body.position(), Vec2(4 + kStep, 1), 1e-4f);

  // So is a Transform moved by other code; the body goes on from there at its velocity.
  ball.transform().SetPosition({-3, 2, 0});
  // The body reports the Transform's new place without waiting for a step.
  EXPECT_VEC_NEAR(body.position(), Vec2(-3, 2), 1e-6f);
  EXPECT_VEC_NEAR(body.InterpolatedPosition(), Vec2(-3, 2), 1e-6f);
  Steps(1);
  EXPECT_VEC_NEAR(body.position(), Vec2(-3 + kStep, 2), 1e-4f);
  EXPECT_VEC_NEAR(body.velocity(), Vec2(1, 0), 1e-5f);
}

TEST_F(PhysicsTest, BallBouncesOffAWallByItsBounciness) {
  struct Case {
    float speed, bounciness, speedBack;
  };
  // 0.5 units/s is below Box2D's default bounce threshold of 1 unit/s.
  for (const Case& c : {Case{5, 1, 5}, Case{0.5f, 1, 0.5f}, Case{5, 0, 0}}) {
    SCOPED_TRACE("speed " + std::to_string(c.speed) + ", bounciness " + std::to_string(c.bounciness));
    SceneObject& wall = Box("Borders", {2, 0}, {0.5f, 4});  // face at x = 1.75
    SceneObject& ball = Disc("Ball", {0, 0}, 0.25f);
    ball.GetComponent<CircleCollider>()->material.bounciness = c.bounciness;
    Body(ball).SetVelocity({c.speed, 0});
    float furthest = 0;
    // 250 steps are 5 s. The slow ball needs 1.5 / 0.5 = 3 s to touch the wall, which leaves 2 s
    // to see it come back.
    for (int i = 0; i < 250; ++i) {
      Steps(1);
      furthest = std::max(furthest, Body(ball).position().x);
    }
    EXPECT_NEAR(Body(ball).velocity().x, -c.speedBack, 0.01f * c.speed);
    EXPECT_NEAR(Body(ball).velocity().y, 0, 1e-4f);
    // The centre may come no nearer than one radius from the face, x = 1.5, with 0.01 allowed for
    // contact slack.
    EXPECT_LE(furthest, 1.75f - 0.25f + 0.01f);
    engine.DestroyImmediate(ball);
    engine.DestroyImmediate(wall);
  }
}

TEST_F(PhysicsTest, BoundsAreWorldBoxesOfTheShapes) {
  struct Case {
    std::string what;
    // A function rather than a finished collider, so each object is created inside the loop, under
    // its own trace.
    std::function<engine::Collider&()> make;
    Rect expected;
  };
  const std::vector<Case> cases = {
      {"top border", [&]() -> engine::Collider& {
         return *Box("Up", {0, 5.25f}, {6, 0.5f}).GetComponent<BoxCollider>();
       }, Rect{-3, 5, 6, 0.5f}},
      {"box turned a quarter", [&]() -> engine::Collider& {
         // Rect holds the lower left corner and the size. The quarter turn swaps the sides to 0.5
         // by 6, so the corner is (4 - 0.25, 0 - 3).
         SceneObject& o = Box("Right", {4, 0}, {6, 0.5f});
         o.transform().SetRotation(90);
         return *o.GetComponent<BoxCollider>();
       }, Rect{3.75f, -3, 0.5f, 6}},
      {"offset box under a scaled parent", [&]() -> engine::Collider& {
         // The parent's scale doubles both size and offset: the box becomes 2 by 6 and its centre
         // lies at (1 + 0.5 * 2, 1) = (2, 1), so the corner is (1, -2).
         SceneObject& parent = SceneObject::Create("Table");
         parent.transform().SetPosition({1, 1, 0});
         parent.transform().SetLocalScale({2, 2, 1});
         SceneObject& o = SceneObject::Create("Left", &parent);
         auto& box = o.AddComponent<BoxCollider>();
         box.size = {1, 3};
         box.offset = {0.5f, 0};
         return box;
       }, Rect{1, -2, 2, 6}},
      {"offset circle", [&]() -> engine::Collider& {
         SceneObject& o = Disc("Puck", {2, 0}, 0.5f);
         auto* circle = o.GetComponent<CircleCollider>();
         circle->offset = {0, 1};
         return *circle;
       }, Rect{1.5f, 0.5f, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rect r = c.make().bounds();
    EXPECT_NEAR(r.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(r.width, c.expected.width, 1e-5f);
    EXPECT_NEAR(r.height, c.expected.height, 1e-5f);
  }
}

// Draws nothing; gives an object a sorting order.
class Sprite : public engine::Renderable {
 public:
  void Draw(engine::RenderContext&) override {}
};

TEST_F(PhysicsTest, OverlapPointFindsTheTopmostCollider) {
  engine::Collider* back = Box("Back", {0, 0}, {4, 4}).GetComponent<BoxCollider>();
  engine::Collider* front = Box("Front", {1, 0}, {2, 2}, /*trigger=*/true).GetComponent<BoxCollider>();
  engine::Collider* puck = Disc("Puck", {5, 0}, 0.3f).GetComponent<CircleCollider>();

  EXPECT_EQ(world.OverlapPoint({1.5f, 0.5f}), front);  // later in the engine's order
  // The front box spans x from 0 to 2, so this point lies in the back box alone.
  EXPECT_EQ(world.OverlapPoint({-1.5f, 0}), back);
  EXPECT_EQ(world.OverlapPoint({5.2f, 0}), puck);
  // 0.4 from the centre is outside the radius of 0.3; the point before it, at 0.2, is inside.
  EXPECT_EQ(world.OverlapPoint({5.4f, 0}), nullptr);
  // The list runs from the topmost collider down, and the trigger is included.
  EXPECT_EQ(world.OverlapPointAll({1.5f, 0.5f}), (std::vector<engine::Collider*>{front, back}));

  back->gameObject().AddComponent<Sprite>().sortingOrder = 5;  // drawn over the front box
  EXPECT_EQ(world.OverlapPoint({1.5f, 0.5f}), back);
  back->SetEnabled(false);
  // Disabling a collider takes it out of queries at once, without a physics step in between.
  EXPECT_EQ(world.OverlapPoint({1.5f, 0.5f}), front);
  EXPECT_EQ(world.OverlapPoint({-1.5f, 0}), nullptr);
}

}  // namespace
}  // namespace physicstest
