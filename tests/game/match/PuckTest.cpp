// The puck's own behaviour on the real table: its speed limit, the pushes
// that keep a slow puck off the walls (never across a goal mouth), and the
// feedback of its hits - striker hits spaced by 0.3 s of real time, border
// hits every time.
#include <ostream>
#include <string>

#include "tests/game/support/MatchPlayFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

using engine::Vec2;

class PuckTest : public MatchPlayFixture {
 protected:
  void SetUp() override {
    StartMatch(GameType::PlayerVsPlayer, DifficultyAI::Normal, 7);
    // Without drag a step changes the velocity by the step's forces alone.
    PuckBody().linearDrag = 0;
  }
  // Exactly one physics step (and one frame around it).
  void OnePhysicsStep() { engine().RunFrame(engine::Time::fixedDeltaTime()); }
};

struct SpeedCase {
  const char* name;
  Vec2 velocity, expected;
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class PuckSpeedLimit : public PuckTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(PuckSpeedLimit, HoldsTheDirectionAndCapsTheSpeed) {
  const SpeedCase& c = GetParam();
  ThrowPuck({1.5f, 1.0f}, c.velocity);  // open table, far from the strikers and walls
  OnePhysicsStep();
  Vec2 v = PuckBody().velocity();
  EXPECT_NEAR(v.x, c.expected.x, 1e-4);
  EXPECT_NEAR(v.y, c.expected.y, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Velocities, PuckSpeedLimit,
    ::testing::Values(SpeedCase{"AtTheLimit", {6, 8}, {6, 8}}, SpeedCase{"JustBelow", {5.99f, 7.99f}, {5.99f, 7.99f}},
                      SpeedCase{"Slow", {-0.3f, 0.4f}, {-0.3f, 0.4f}},
                      SpeedCase{"TwiceTheLimit", {-12, 16}, {-6, 8}},
                      SpeedCase{"FarAbove", {0, -40}, {0, -10}}),
    [](const ::testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });

// The pushes use the camera's view: walls at x = ±2.8125 and y = ±5, a margin
// of 1.15 puck radii, and no push along y within 1.33 of the centre line.
struct PushCase {
  const char* name;
  Vec2 position, velocity;
  Vec2 force;  // expected, newtons
};
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class PuckWallPush : public PuckTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PuckWallPush, PushesASlowPuckOffTheWall) {
  const PushCase& c = GetParam();
  ThrowPuck(c.position, c.velocity);
  OnePhysicsStep();
  Vec2 dv = PuckBody().velocity() - c.velocity;
  const float perNewton = engine::Time::fixedDeltaTime() / PuckBody().mass;
  EXPECT_NEAR(dv.x, c.force.x * perNewton, 1e-4);
  EXPECT_NEAR(dv.y, c.force.y * perNewton, 1e-4);
}

// A puck resting against a side wall (the band starts at 2.4675) and against
// an end wall (from 4.655), short of touching it.
constexpr float kAtSide = 2.49f;
constexpr float kAtEnd = 4.68f;

INSTANTIATE_TEST_SUITE_P(
    Walls, PuckWallPush,
    ::testing::Values(
        PushCase{"RightWallSlow", {kAtSide, 1}, {-0.5f, 0}, {-5, 0}},
        PushCase{"RightWallSlowTowardsIt", {kAtSide, -2}, {0.5f, 0}, {-5, 0}},
        PushCase{"RightWallFastEnough", {kAtSide, 1}, {-1.2f, 0}, {0, 0}},
        PushCase{"LeftWallSlow", {-kAtSide, 1}, {0.5f, 0}, {5, 0}},
        PushCase{"BeforeTheBand", {2.4f, 1}, {0.5f, 0}, {0, 0}},
        PushCase{"TopInFrontOfTheGoal", {1.2f, kAtEnd}, {0, -0.5f}, {0, 0}},
        PushCase{"TopBesideTheGoal", {1.4f, kAtEnd}, {0, -0.5f}, {0, -5}},
        PushCase{"TopLeftBesideTheGoal", {-1.4f, kAtEnd}, {0, -0.5f}, {0, -5}},
        PushCase{"BottomInFrontOfTheGoal", {-1.2f, -kAtEnd}, {0, 0.5f}, {0, 0}},
        PushCase{"BottomBesideTheGoal", {1.4f, -kAtEnd}, {0, 0.5f}, {0, 5}},
        PushCase{"BottomLeftBesideTheGoal", {-1.4f, -kAtEnd}, {0, 0.5f}, {0, 5}},
        PushCase{"TopFastEnough", {1.8f, kAtEnd}, {0, -1.5f}, {0, 0}},
        PushCase{"CornerOnlyTheSidePush", {kAtSide, kAtEnd}, {-0.5f, -0.5f}, {-5, 0}},
        PushCase{"BottomLeftCorner", {-kAtSide, -kAtEnd}, {0.5f, 0.5f}, {5, 0}}),
    [](const ::testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

TEST_F(PuckTest, TheSidePushLastsUntilThePuckLeavesTheBand) {
  ThrowPuck({2.5f, 1}, {-0.5f, 0});
  const float perStep = 5 * engine::Time::fixedDeltaTime() / PuckBody().mass;  // 0.1 per step
  int pushes = 0;
  for (int step = 0; step < 10; ++step) {
    Vec2 before = PuckBody().velocity();
    OnePhysicsStep();
    float dv = PuckBody().velocity().x - before.x;
    if (dv < -perStep / 2) ++pushes;
  }
  // -0.5 -> -0.8 moves it past x = 2.4675 after three steps; no push after that.
  EXPECT_EQ(pushes, 3);
  EXPECT_NEAR(PuckBody().velocity().x, -0.8f, 1e-4);
  EXPECT_LT(Position(Puck()).x, 2.4675f);
}

// Hits of the puck, thrown at the bottom striker or into the left wall.
class PuckHitFeedback : public PuckTest {
 protected:
  void SetUp() override {
    PuckTest::SetUp();
    CountGlows(Bottom(), strikerGlows);
    CountGlows(Puck(), puckGlows);
    Frames(30);  // hit effects are spaced from the start of the run too
  }
  // Throws the puck down onto the bottom striker; runs until it bounced.
  void HitStriker() {
    ThrowPuck(Position(Bottom()) + Vec2{0, 1.3f}, {0, -8});
    ASSERT_TRUE(RunUntil([&] { return PuckBody().velocity().y > 0; }, 12));
  }
  void HitLeftWall() {
    ThrowPuck({-2.3f, 1.0f}, {-8, 0});
    ASSERT_TRUE(RunUntil([&] { return PuckBody().velocity().x > 0; }, 12));
  }
  // Runs frames until `seconds` of real time passed since `since`.
  void WaitUntilRealTime(double since, double seconds) {
    while (engine::Time::realtimeSinceStartup() - since < seconds - 1e-6) Frames(1);
  }
  struct Tally {
    int strikerGlows, puckGlows, particles, puckHitSounds, borderSounds;
  };
  Tally Now() { return {strikerGlows, puckGlows, ActiveParticles(), Sounds().puckHit, Sounds().border}; }

  int strikerGlows = 0;
  int puckGlows = 0;
};

TEST_F(PuckHitFeedback, AStrikerHitGivesGlowParticlesAndSoundOnce) {
  Tally before = Now();
  HitStriker();
  Tally after = Now();
  EXPECT_EQ(after.strikerGlows, before.strikerGlows + 1);
  EXPECT_EQ(after.puckGlows, before.puckGlows + 1);
  EXPECT_EQ(after.particles, before.particles + 1);  // one contact point between two circles
  EXPECT_EQ(after.puckHitSounds, before.puckHitSounds + 1);
  EXPECT_EQ(after.borderSounds, before.borderSounds);
}

TEST_F(PuckHitFeedback, ASecondStrikerHitWithinThreeTenthsOfASecondIsSilentButBorderHitsAreNot) {
  HitStriker();
  const double first = engine::Time::realtimeSinceStartup();
  Tally afterFirst = Now();

  HitLeftWall();
  HitLeftWall();
  Tally afterBorders = Now();
  EXPECT_EQ(afterBorders.borderSounds, afterFirst.borderSounds + 2);
  EXPECT_EQ(afterBorders.puckGlows, afterFirst.puckGlows + 2);
  EXPECT_EQ(afterBorders.particles, afterFirst.particles + 2);

  WaitUntilRealTime(first, 0.12);
  HitStriker();
  ASSERT_LT(engine::Time::realtimeSinceStartup() - first, 0.25);
  Tally afterSecond = Now();
  EXPECT_EQ(afterSecond.strikerGlows, afterBorders.strikerGlows);
  EXPECT_EQ(afterSecond.puckGlows, afterBorders.puckGlows);
  EXPECT_EQ(afterSecond.particles, afterBorders.particles);
  EXPECT_EQ(afterSecond.puckHitSounds, afterBorders.puckHitSounds);

  WaitUntilRealTime(first, 0.35);
  HitStriker();
  ASSERT_GT(engine::Time::realtimeSinceStartup() - first, 0.35);
  Tally afterThird = Now();
  EXPECT_EQ(afterThird.strikerGlows, afterSecond.strikerGlows + 1);
  EXPECT_EQ(afterThird.puckHitSounds, afterSecond.puckHitSounds + 1);
}

// The spacing is real time: a slowed or hurried game clock does not change it.
struct SpacingCase {
  const char* name;
  float timeScale;
  double wait;  // real seconds from the first hit to the second throw
  bool secondHitCounts;
};
void PrintTo(const SpacingCase& c, std::ostream* os) { *os << c.name; }

class PuckHitSpacing : public PuckHitFeedback, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(PuckHitSpacing, IsMeasuredInRealTime) {
  const SpacingCase& c = GetParam();
  engine::Time::SetTimeScale(c.timeScale);
  HitStriker();
  const double first = engine::Time::realtimeSinceStartup();
  const int sounds = Sounds().puckHit;
  const int glows = strikerGlows;
  WaitUntilRealTime(first, c.wait);
  HitStriker();
  // The two hits really are on the intended sides of 0.3 s.
  const double gap = engine::Time::realtimeSinceStartup() - first;
  if (c.secondHitCounts) {
    ASSERT_GT(gap, 0.35);
  } else {
    ASSERT_LT(gap, 0.25);
  }
  EXPECT_EQ(Sounds().puckHit, sounds + (c.secondHitCounts ? 1 : 0));
  EXPECT_EQ(strikerGlows, glows + (c.secondHitCounts ? 1 : 0));
  engine::Time::SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(Clocks, PuckHitSpacing,
                         ::testing::Values(SpacingCase{"NormalSpeedTooSoon", 1, 0.12, false},
                                           SpacingCase{"NormalSpeedLateEnough", 1, 0.35, true},
                                           // 0.4 s of game time apart, but only 0.2 s of real time
                                           SpacingCase{"DoubleSpeedTooSoon", 2, 0.17, false},
                                           // 0.2 s of game time apart, but 0.4 s of real time
                                           SpacingCase{"HalfSpeedLateEnough", 0.5f, 0.3, true}),
                         [](const ::testing::TestParamInfo<SpacingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Quillon::Glidepuck::testing
