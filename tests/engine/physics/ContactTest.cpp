// Contact and trigger callbacks: who receives them, what they carry, and
// what happens when a callback destroys what the next one was about.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Collision.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::CircleCollider;
using engine::Collider;
using engine::Collision;
using engine::RigidBody2D;
using engine::SceneObject;

using Log = std::vector<std::string>;

// Writes "<label> hit <other tag>" / "<label> entered <other tag>" and keeps
// what each collision carried; `onFirst` runs once, after the first callback.
class ContactRecorder : public engine::Component {
 public:
  struct Seen {
    std::string otherTag;
    RigidBody2D* otherBody;
    Vec2 relativeVelocity;
    std::vector<Vec2> points;
    Vec2 ownPosition;  // this object's position when the callback ran
  };

  ContactRecorder(Log* log, std::string label) : log_(log), label_(std::move(label)) {}
  std::function<void()> onFirst;
  std::vector<Seen> seen;

  void OnCollisionBegin(const Collision& c) override {
    log_->push_back(label_ + " hit " + c.other.gameObject().tag);
    seen.push_back({c.other.gameObject().tag, c.otherBody, c.relativeVelocity, {c.contactPoints.begin(), c.contactPoints.end()},
                    transform().position().xy()});
    Fire();
  }
  void OnTriggerBegin(Collider& other) override {
    log_->push_back(label_ + " entered " + other.gameObject().tag);
    Fire();
  }

 private:
  void Fire() {
    if (!onFirst) return;
    auto action = std::move(onFirst);
    onFirst = nullptr;
    action();  // may destroy this component
  }
  Log* log_;
  std::string label_;
};

class ContactTest : public PhysicsFixture {
 protected:
  ContactRecorder& Record(SceneObject& o, const std::string& label) { return o.AddComponent<ContactRecorder>(&log, label); }
  int Count(const std::string& prefix) const {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
  }
  Log log;
};

TEST_F(ContactTest, CollisionReachesEveryComponentOfBothObjects) {
  SceneObject& wall = Box("Borders", {2, 0}, {0.5f, 4});  // face at x = 1.75
  SceneObject& puck = Disc("Puck", {0, 0.3f}, 0.25f);
  ContactRecorder& first = Record(puck, "puck.first");
  ContactRecorder& second = Record(puck, "puck.second");
  ContactRecorder& border = Record(wall, "wall");
  Body(puck).SetVelocity({5, 0});
  Steps(40);

  // Each receiver once (the puck then rests against the wall); the puck's
  // components in the order they were added.
  ASSERT_EQ(first.seen.size(), 1u);
  ASSERT_EQ(second.seen.size(), 1u);
  ASSERT_EQ(border.seen.size(), 1u);
  auto at = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) - log.begin(); };
  EXPECT_LT(at("puck.first hit Borders"), at("puck.second hit Borders"));
  EXPECT_NE(at("wall hit Puck"), static_cast<long>(log.size()));

  const ContactRecorder::Seen& p = first.seen[0];
  EXPECT_EQ(p.otherBody, nullptr);  // the wall is static
  EXPECT_NEAR(p.relativeVelocity.x, -5, 1e-3f);
  ASSERT_EQ(p.points.size(), 1u);
  EXPECT_NEAR(p.points[0].x, 1.75f, 0.02f);  // on the wall's face
  EXPECT_NEAR(p.points[0].y, 0.3f, 1e-3f);
  // Sent after the step: the puck's Transform already stands at the wall.
  EXPECT_NEAR(p.ownPosition.x, 1.75f - 0.25f, 0.02f);

  const ContactRecorder::Seen& w = border.seen[0];
  EXPECT_EQ(w.otherTag, "Puck");
  EXPECT_EQ(w.otherBody, &Body(puck));
  EXPECT_NEAR(w.relativeVelocity.x, 5, 1e-3f);
  EXPECT_EQ(w.points, p.points);
}

TEST_F(ContactTest, TriggerReportsOnceWhenABallEntersAndDoesNotStopIt) {
  SceneObject& goal = Box("Goal", {2, 0}, {1, 2}, /*trigger=*/true);
  SceneObject& puck = Disc("Puck", {0, 0}, 0.25f);
  Record(goal, "goal");
  Record(puck, "puck");
  Body(puck).SetVelocity({5, 0});
  Steps(60);
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (Log{"goal entered Puck", "puck entered Goal"}));
  EXPECT_GT(Body(puck).position().x, 3);
}

TEST_F(ContactTest, CallbacksForADestroyedObjectAreSkipped) {
  // Two pucks reach one wall in the same step; the wall's first callback
  // destroys it, so the other pending contact with it is never delivered.
  SceneObject& wall = Box("Borders", {2, 0}, {0.5f, 6});
  SceneObject& upper = Disc("Puck", {0, 1}, 0.25f);
  SceneObject& lower = Disc("Puck", {0, -1}, 0.25f);
  Record(upper, "upper");
  Record(lower, "lower");
  Record(wall, "wall").onFirst = [&] { engine.DestroyImmediate(wall); };
  Body(upper).SetVelocity({5, 0});
  Body(lower).SetVelocity({5, 0});
  Steps(60);
  EXPECT_EQ(Count("wall"), 1);
  EXPECT_LE(Count("upper") + Count("lower"), 1);
  Body(upper).SetVelocity({5, 0});  // stopped by the hit; the wall is gone now
  Body(lower).SetVelocity({5, 0});
  Steps(30);
  EXPECT_GT(Body(upper).position().x, 2.5f);
  EXPECT_GT(Body(lower).position().x, 2.5f);

  // A puck whose first component destroys it: its second component and the
  // wall hear nothing afterwards.
  log.clear();
  SceneObject& wall2 = Box("Borders", {-2, 0}, {0.5f, 6});
  SceneObject& puck = Disc("Puck", {0, 0}, 0.25f);
  Record(puck, "puck.first").onFirst = [&] { engine.DestroyImmediate(puck); };
  Record(puck, "puck.second");
  Record(wall2, "wall2");
  Body(puck).SetVelocity({-5, 0});
  Steps(60);
  EXPECT_EQ(Count("puck.first"), 1);
  EXPECT_EQ(Count("puck.second"), 0);
  EXPECT_LE(Count("wall2"), 1);  // only if it was told before the puck
}

TEST_F(ContactTest, CollidersJoinTheBodyOnTheirObjectInEitherOrder) {
  for (bool bodyFirst : {true, false}) {
    SCOPED_TRACE(bodyFirst ? "body, then collider" : "collider, then body");
    log.clear();
    SceneObject& wall = Box("Borders", {2, 0}, {0.5f, 4});
    SceneObject& puck = SceneObject::Create("Puck");
    puck.tag = "Puck";
    Record(wall, "wall");
    auto addCollider = [&] { puck.AddComponent<CircleCollider>().radius = 0.25f; };
    auto addBody = [&] { puck.AddComponent<RigidBody2D>().SetVelocity({5, 0}); };
    if (bodyFirst) {
      addBody();
      Steps(2);
      addCollider();
    } else {
      addCollider();
      Steps(2);  // a static obstacle meanwhile
      EXPECT_EQ(puck.transform().position().x, 0);
      addBody();
    }
    Steps(40);
    EXPECT_EQ(log, (Log{"wall hit Puck"}));
    EXPECT_NEAR(puck.transform().position().x, 1.75f - 0.25f, 0.02f);
    engine.DestroyImmediate(puck);
    engine.DestroyImmediate(wall);
  }
}

TEST_F(ContactTest, DisabledBodyLeavesItsColliderAsAStaticObstacle) {
  SceneObject& block = Disc("Block", {2, 0}, 0.5f);
  Body(block).SetVelocity({1, 0});
  Steps(5);
  Body(block).SetEnabled(false);
  float stoppedAt = block.transform().position().x;
  SceneObject& puck = Disc("Puck", {0, 0}, 0.25f);
  Record(puck, "puck");
  Body(puck).SetVelocity({5, 0});
  Steps(40);
  EXPECT_EQ(block.transform().position().x, stoppedAt);
  EXPECT_EQ(log, (Log{"puck hit Block"}));
  EXPECT_NEAR(Body(puck).position().x, stoppedAt - 0.75f, 0.02f);
}

}  // namespace
}  // namespace physicstest
