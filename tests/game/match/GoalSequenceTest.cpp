#include "tests/game/support/GameSceneFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

class GoalSequenceTest : public GameSceneFixture {};

TEST_F(GoalSequenceTest, APuckIntoTheTopGoalScoresForTheBottomAndComesBackAtTheTopGoalSpawn) {
  StartMatch(GameType::PlayerVsPlayer, DifficultyAI::Normal, 3);
  ASSERT_EQ(Manager().hudState, HudState::Play);
  ThrowPuck({0, 4.0f}, {0, 8});
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Goal; }, 60));
  EXPECT_EQ(Field().ScorePlayerBottom(), 1);
  EXPECT_EQ(Field().ScorePlayerTop(), 0);
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Play; }, 300));
  Frames(1);
  EXPECT_NEAR(Position(Puck()).x, Field().puckPointSpawnAtTopGoal.x, 1e-4);
  EXPECT_NEAR(Position(Puck()).y, Field().puckPointSpawnAtTopGoal.y, 1e-4);
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
