// The touch-steered striker played with fingers on the real game scene: the
// glide to a new touch, following a drag, its limits, and which of several
// fingers on one half steers it.
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/match/Player.h"
#include "tests/game/support/GameSceneFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

using engine::Vec2;

// The bottom striker's limits on this table: one striker radius (0.5) inside
// the sides (x = ±2.8125) and the bottom end (y = -5), and below the centre line.
constexpr float kLeft = -2.3125f, kRight = 2.3125f, kBottomEnd = -4.5f, kCentreLimit = -0.5f;
constexpr float kTol = 1e-3f;

class StepCounter : public engine::Component {
 public:
  int steps = 0;
  void OnPhysicsStep() override { ++steps; }
};

class StrikerTest : public GameSceneFixture {
 protected:
  void Start(GameType type) {
    host.reset();  // a table row starts over with a fresh match
    StartMatch(type);
    counter = &engine::SceneObject::Create("StepCounter").AddComponent<StepCounter>();
    ThrowPuck({-2.0f, 2.5f}, {0, 0});  // out of the strikers' way
    Frames(2);
  }
  // Runs frames until one more physics step has run (a frame holds at most one).
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      const int before = counter->steps;
      ASSERT_TRUE(RunUntil([&] { return counter->steps > before; }, 3));
    }
  }
  static float GlideStep() { return Player::kGlideSpeed * engine::Time::fixedDeltaTime(); }  // 0.4
  Vec2 Striker() { return Position(Bottom()); }
  const TouchStore& BottomTouches() { return Field().touchZoneBottom->touches(); }
  const TouchStore& TopTouches() { return Field().touchZoneTop->touches(); }

  StepCounter* counter = nullptr;
};

#define EXPECT_AT(actual, expected, tol)        \
  do {                                          \
    const Vec2 a_ = (actual), e_ = (expected);  \
    EXPECT_NEAR(a_.x, e_.x, tol);               \
    EXPECT_NEAR(a_.y, e_.y, tol);               \
  } while (0)

TEST_F(StrikerTest, AFarTouchGlidesAtTwentyUnitsPerSecondAndEndsInsideTheArrivalDistance) {
  for (bool liftEarly : {false, true}) {
    SCOPED_TRACE(liftEarly ? "finger lifted after the first step" : "finger kept down");
    Start(GameType::PlayerVsPlayer);
    const Vec2 start = Striker();
    EXPECT_AT(start, Vec2(0, -3.6f), kTol);
    // 3.3 units away: eight steps of 0.4 leave 0.1, inside the arrival distance of 0.2.
    const Vec2 target = start + Vec2{0.6f, 0.8f} * 3.3f;
    Down(1, target);
    for (int step = 1; step <= 8; ++step) {
      Step();
      if (step == 1 && liftEarly) Up(1, target);
      EXPECT_NEAR(Vec2::Distance(Striker(), target), 3.3f - GlideStep() * step, kTol) << "after step " << step;
    }
    const Vec2 stopped = Striker();
    EXPECT_LE(Vec2::Distance(stopped, target), Player::kGlideArrival);
    Step(5);
    EXPECT_AT(Striker(), stopped, kTol);
  }
}

TEST_F(StrikerTest, ADragEndsTheGlideAndTheStrikerIsAtTheFingerAfterTheNextStep) {
  Start(GameType::PlayerVsPlayer);
  Down(1, {-2.6f, -3.6f});  // glides towards the left limit
  Step(2);
  EXPECT_AT(Striker(), Vec2(-2 * GlideStep(), -3.6f), kTol);
  const Vec2 finger{-1.6f, -2.4f};
  Move(1, finger);
  Step();
  EXPECT_AT(Striker(), finger, kTol);
  Step(5);  // no glide left to pull it on towards (-2.3125, -3.6)
  EXPECT_AT(Striker(), finger, kTol);
}

TEST_F(StrikerTest, AFingerDraggedAcrossTheCentreLineKeepsSteeringTheBottomStrikerAtItsLimit) {
  Start(GameType::PlayerVsPlayer);
  const Vec2 topSpawn = Position(Top());
  Down(1, {0.5f, -3.0f});
  Step();
  struct Row {
    Vec2 finger, striker;
  };
  const Row rows[] = {
      {{0.5f, -2.0f}, {0.5f, -2.0f}},
      {{0.5f, -1.0f}, {0.5f, -1.0f}},
      {{0.5f, 0.5f}, {0.5f, kCentreLimit}},
      {{0.5f, 2.0f}, {0.5f, kCentreLimit}},
      {{1.5f, 3.0f}, {1.5f, kCentreLimit}},  // on the top half, still steering sideways
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "finger at (" << row.finger.x << ", " << row.finger.y << ")");
    Move(1, row.finger);
    Step();
    EXPECT_AT(Striker(), row.striker, kTol);
    EXPECT_EQ(BottomTouches().Ids(), std::vector<int>{1});
    EXPECT_TRUE(TopTouches().empty());
  }
  EXPECT_AT(Position(Top()), topSpawn, kTol);
  Up(1, {1.5f, 3.0f});
  Step();
  EXPECT_TRUE(BottomTouches().empty());
}

TEST_F(StrikerTest, TheStrikerStaysOneRadiusInsideTheSidesAndTheEnd) {
  Start(GameType::PlayerVsPlayer);
  Down(1, {0.0f, -3.0f});
  Step();
  struct Row {
    const char* what;
    Vec2 finger, striker;
  };
  const Row rows[] = {
      {"left side", {-2.8f, -2.0f}, {kLeft, -2.0f}},
      {"right side", {2.8f, -2.0f}, {kRight, -2.0f}},
      {"goal mouth, where no wall stops it", {0.0f, -4.95f}, {0.0f, kBottomEnd}},
      {"bottom right corner", {2.8f, -4.95f}, {kRight, kBottomEnd}},
      {"left side at the centre line", {-2.8f, 0.5f}, {kLeft, kCentreLimit}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Move(1, row.finger);
    Step(4);  // long drags take more than one step (physics moves a body at most 2 units a step)
    EXPECT_AT(Striker(), row.striker, 0.01f);
  }
}

TEST_F(StrikerTest, TheFirstFingerDownSteersAndAFingerPressedLaterTakesTheLiftedOnesPlace) {
  Start(GameType::PlayerVsPlayer);
  const Vec2 a{-1.5f, -2.4f}, b{1.5f, -2.0f};
  Down(1, a);
  Step();
  Down(2, b);  // A still steers: the glide to A goes on
  Step();
  EXPECT_NEAR(Vec2::Distance(Striker(), a), Vec2::Distance({0, -3.6f}, a) - 2 * GlideStep(), kTol);
  EXPECT_EQ(BottomTouches().Ids(), (std::vector<int>{1, 2}));

  const Vec2 bMoved{1.8f, -1.6f};
  Move(2, bMoved);  // B drags, but the striker goes to A's stored point
  Step();
  EXPECT_AT(Striker(), a, kTol);

  Up(1, a);  // A lifts: the striker glides to B
  Step();
  EXPECT_EQ(BottomTouches().Ids(), std::vector<int>{2});
  EXPECT_NEAR(Vec2::Distance(Striker(), bMoved), Vec2::Distance(a, bMoved) - GlideStep(), kTol);

  const Vec2 c{-1.0f, -4.0f}, beforeC = Striker();
  Down(3, c);  // C takes A's old place, ahead of B
  Step();
  EXPECT_EQ(BottomTouches().Ids(), (std::vector<int>{3, 2}));
  EXPECT_NEAR(Vec2::Distance(Striker(), c), Vec2::Distance(beforeC, c) - GlideStep(), kTol);
  Move(2, bMoved + Vec2{0.3f, 0});
  Step();
  EXPECT_AT(Striker(), c, kTol);
  const Vec2 cMoved{-0.5f, -3.5f};
  Move(3, cMoved);
  Step();
  EXPECT_AT(Striker(), cMoved, kTol);
}

TEST_F(StrikerTest, AgainstTheComputerTouchesOnTheTopHalfDoNothing) {
  Start(GameType::PlayerVsAI);
  const Vec2 bottomSpawn = Striker();
  Down(7, {1.0f, 2.0f});
  Step();
  EXPECT_TRUE(TopTouches().empty());
  Move(7, {1.5f, 2.5f});
  Step();
  EXPECT_TRUE(TopTouches().empty());
  Up(7, {1.5f, 2.5f});
  Step();
  EXPECT_TRUE(TopTouches().empty());
  EXPECT_TRUE(BottomTouches().empty());
  EXPECT_AT(Striker(), bottomSpawn, kTol);

  // The bottom half still answers.
  Down(8, {0.0f, -2.0f});
  Step();
  EXPECT_EQ(BottomTouches().Ids(), std::vector<int>{8});
  EXPECT_AT(Striker(), bottomSpawn + Vec2(0, GlideStep()), kTol);
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
