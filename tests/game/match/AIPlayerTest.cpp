// The computer's striker on the real game scene, with the puck placed by hand:
// tracking, chasing, falling back with its one kick, its speed per difficulty,
// and standing still during the goal pause.
#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/match/AIPlayer.h"
#include "tests/game/support/GameSceneFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

using engine::Vec2;

// The computer striker's limits on this table: one radius (0.5) inside the
// sides (x = ±2.8125) and the top end (y = 5), and above the centre line.
constexpr float kLeft = -2.3125f, kRight = 2.3125f, kTopEnd = 4.5f, kCentreLimit = 0.5f;
constexpr float kTol = 1e-3f;

// Runs `onStep` in every physics step; put on the striker's own object it runs
// right after the striker's step, before the physics world moves anything.
class StepProbe : public engine::Component {
 public:
  std::function<void()> onStep;
  int steps = 0;
  void OnPhysicsStep() override {
    ++steps;
    if (onStep) onStep();
  }
};

class AIPlayerTest : public GameSceneFixture {
 protected:
  void StartAgainstComputer(DifficultyAI difficulty = DifficultyAI::Normal) {
    StartMatch(GameType::PlayerVsAI, difficulty);
    WatchNewStriker();
  }
  // Back to the main menu and into a fresh match at `difficulty`, as a player choosing again.
  void PlayAgainAt(DifficultyAI difficulty) {
    Manager().ChangeHudState(HudState::MainMenu);
    Manager().difficulty = difficulty;
    Manager().ChangeHudState(HudState::Play);
    Frames(1);
    WatchNewStriker();
  }
  void WatchNewStriker() {
    ai = dynamic_cast<AIPlayer*>(&Top());
    ASSERT_NE(ai, nullptr);
    probe = &ai->gameObject().AddComponent<StepProbe>();
    probe->onStep = [this] { puckVelocityAfterAI = PuckBody().velocity(); };
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      const int before = probe->steps;
      ASSERT_TRUE(RunUntil([&] { return probe->steps > before; }, 3));
    }
  }
  AIPlayer& AI() { return *ai; }
  Vec2 Target() { return AI().target().xy(); }
  float Home() { return AI().startPosition.y; }

  AIPlayer* ai = nullptr;
  StepProbe* probe = nullptr;
  Vec2 puckVelocityAfterAI;
};

#define EXPECT_AT(actual, expected, tol)        \
  do {                                          \
    const Vec2 a_ = (actual), e_ = (expected);  \
    EXPECT_NEAR(a_.x, e_.x, tol);               \
    EXPECT_NEAR(a_.y, e_.y, tol);               \
  } while (0)

TEST_F(AIPlayerTest, InThePersonsHalfItShadowsThePuckOnItsHomeLineWithOneOffsetPerVisit) {
  StartAgainstComputer();
  ASSERT_NEAR(Home(), 3.6f, kTol);
  std::set<float> offsets;
  int clamped = 0;
  for (int visit = 0; visit < 12; ++visit) {
    SCOPED_TRACE(::testing::Message() << "visit " << visit);
    ThrowPuck({-2.0f, 1.0f}, {0, 0});  // a chase in its own half arms a fresh offset
    Step();
    ASSERT_TRUE(AI().firstTimeInOpponentsHalf());

    ThrowPuck({2.0f, -2.0f}, {0, 0});
    Step();
    const float offset = AI().offset();
    EXPECT_GE(offset, -1.0f);
    EXPECT_LE(offset, 1.0f);
    offsets.insert(offset);
    // x = clamp(2 + offset) against the right limit, 2.3125 on this table.
    EXPECT_AT(Target(), Vec2(std::min(2.0f + offset, kRight), Home()), kTol);
    if (2.0f + offset > kRight) ++clamped;

    ThrowPuck({-1.0f, -2.0f}, {0, 0});  // still in the person's half: the same offset
    Step();
    EXPECT_EQ(AI().offset(), offset);
    EXPECT_AT(Target(), Vec2(-1.0f + offset, Home()), kTol);
  }
  EXPECT_GT(clamped, 0) << "no visit drew an offset that reaches past the right limit";
  EXPECT_GT(offsets.size(), 1u);
}

TEST_F(AIPlayerTest, InItsOwnHalfItGoesStraightAtThePuckWithoutKickingIt) {
  struct Row {
    const char* what;
    Vec2 puck, velocity, target;
  };
  const Row rows[] = {
      {"moving in its half", {1.0f, 2.0f}, {0.0f, 1.0f}, {1.0f, 2.0f}},
      {"on the centre line", {0.6f, 0.0f}, {0.0f, -1.0f}, {0.6f, kCentreLimit}},
      {"moving exactly at y = 4.1", {-1.5f, 4.1f}, {1.0f, 0.0f}, {-1.5f, 4.1f}},
      {"at rest deep in its end", {1.0f, 4.5f}, {0.0f, 0.0f}, {1.0f, kTopEnd}},
      {"at rest near the side", {2.5f, 0.3f}, {0.0f, 0.0f}, {kRight, kCentreLimit}},
  };
  StartAgainstComputer();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ThrowPuck({0.0f, -2.0f}, {0, 0});  // tracking first, so the chase has to re-arm
    Step();
    ASSERT_FALSE(AI().firstTimeInOpponentsHalf());

    ThrowPuck(row.puck, row.velocity);
    Step();
    EXPECT_AT(Target(), row.target, kTol);
    EXPECT_TRUE(AI().firstTimeInOpponentsHalf());
    EXPECT_AT(puckVelocityAfterAI, row.velocity, 1e-5f);  // no kick
  }
}

TEST_F(AIPlayerTest, AMovingPuckDeepInItsEndIsKickedOncePerVisitWhileTheStrikerFallsBack) {
  StartAgainstComputer();
  const float kick = -1.0f / PuckBody().mass;
  const Vec2 puck{1.0f, 4.2f}, velocity{0.5f, 0.8f};
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(::testing::Message() << "visit " << visit);
    ThrowPuck(puck, velocity);
    Step();
    EXPECT_AT(puckVelocityAfterAI, velocity + Vec2(0, kick), 1e-5f);
    const float offset = AI().offset();
    EXPECT_FALSE(AI().firstTimeInOpponentsHalf());
    EXPECT_AT(Target(), Vec2(std::clamp(offset, kLeft, kRight), Home()), kTol);

    for (int later = 0; later < 3; ++later) {
      ASSERT_GT(Position(Puck()).y, AIPlayer::kDeepZoneY);
      const Vec2 before = PuckBody().velocity();
      Step();
      EXPECT_AT(puckVelocityAfterAI, before, 1e-5f);  // no second kick
      EXPECT_EQ(AI().offset(), offset);
      EXPECT_AT(Target(), Vec2(std::clamp(offset, kLeft, kRight), Home()), kTol);
    }

    ThrowPuck({-1.0f, 2.0f}, {0, 0});  // a chase re-arms the kick for the next visit
    Step();
  }
}

TEST_F(AIPlayerTest, EachDifficultyMovesTheStrikerAtItsOwnSpeed) {
  struct Row {
    DifficultyAI difficulty;
    float speed;  // units per second
  };
  const Row rows[] = {
      {DifficultyAI::Easy, 3}, {DifficultyAI::Normal, 5}, {DifficultyAI::Hard, 7}, {DifficultyAI::None, 3}};
  StartAgainstComputer();
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "difficulty " << static_cast<int>(row.difficulty));
    PlayAgainAt(row.difficulty);
    ASSERT_EQ(Manager().hudState, HudState::Play);
    EXPECT_EQ(AI().GetMovementSpeed(), row.speed);
    const float perStep = row.speed * engine::Time::fixedDeltaTime();
    ThrowPuck({-2.0f, 1.0f}, {0, 0});  // far off: the chase takes many steps
    Vec2 previous = Position(AI());
    for (int step = 0; step < 5; ++step) {
      Step();
      const float moved = Vec2::Distance(Position(AI()), previous);
      EXPECT_LE(moved, perStep + 1e-4f);
      EXPECT_NEAR(moved, perStep, kTol);
      previous = Position(AI());
    }
  }
}

TEST_F(AIPlayerTest, DuringTheGoalPauseTheStrikerMakesNoMoveOfItsOwn) {
  StartAgainstComputer(DifficultyAI::Easy);
  ThrowPuck({0.8f, 4.3f}, {0, 8});  // into the computer's goal
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Goal; }, 60));
  ThrowPuck({1.5f, 2.0f}, {0.0f, 1.0f});  // a puck sliding in its half would be chased in Play
  const Vec2 at = Position(AI()), target = Target();
  for (int step = 0; step < 20; ++step) {
    Step();
    ASSERT_EQ(Manager().hudState, HudState::Goal);
    EXPECT_AT(Position(AI()), at, 1e-5f);
    EXPECT_AT(Target(), target, 1e-6f);
  }
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
