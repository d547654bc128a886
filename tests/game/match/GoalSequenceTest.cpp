#include <ostream>
#include <string>

#include "engine/platform/Device.h"
#include "game/foundation/PrefsX.h"
#include "game/foundation/Vars.h"
#include "tests/game/match/MatchPlayFixture.h"
#include "game/screens/InGameWindow.h"

namespace Quillon::Glidepuck::testing {
namespace {

class GoalSequenceTest : public MatchPlayFixture {};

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

TEST_F(GoalSequenceTest, APuckIntoTheBottomGoalScoresForTheTopAndComesBackAtTheBottomGoalSpawn) {
  StartMatch(GameType::PlayerVsAI, DifficultyAI::Normal, 3);
  ThrowPuck({-0.6f, -4.4f}, {0, -8});
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Goal; }, 60));
  EXPECT_EQ(Field().ScorePlayerBottom(), 0);
  EXPECT_EQ(Field().ScorePlayerTop(), 1);
  EXPECT_EQ(Manager().gameWindows.inGameWindow->scorePlayerTopText->text, "1");
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Play; }, kBannerFrames));
  EXPECT_EQ(Position(Puck()), Field().puckPointSpawnAtBottomGoal.xy());
  EXPECT_EQ(PuckBody().velocity(), engine::Vec2{});
}

TEST_F(GoalSequenceTest, ThePauseLastsTheGlowAndTheBannerThenPlayGoesOn) {
  StartMatch(GameType::PlayerVsPlayer, DifficultyAI::Normal, 3);
  ThrowPuck({0, 4.0f}, {0, 8});
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Goal; }, 60));
  Frames(114);  // 1.9 s of the 0.6 s glow and 1.4 s banner
  EXPECT_EQ(Manager().hudState, HudState::Goal);
  EXPECT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Play; }, 12));
}

TEST_F(GoalSequenceTest, APuckBackInTheGoalDuringThePauseIsNotASecondGoal) {
  StartMatch(GameType::PlayerVsPlayer, DifficultyAI::Normal, 3);
  ThrowPuck({0, 4.0f}, {0, 8});
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Goal; }, 60));
  const int goalSounds = Sounds().goal;
  for (int again = 0; again < 3; ++again) {
    ThrowPuck({0.3f, 4.2f}, {0, 9});
    Frames(20);
  }
  EXPECT_EQ(Field().ScorePlayerBottom(), 1);
  EXPECT_EQ(Sounds().goal, goalSounds);
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Play; }, kBannerFrames));
  EXPECT_EQ(Field().ScorePlayerBottom(), 1);
}

struct VibrationCase {
  const char* name;
  int preference;  // -1: never set
  int pulses;
};
void PrintTo(const VibrationCase& c, std::ostream* os) { *os << c.name; }

class GoalVibration : public GoalSequenceTest, public ::testing::WithParamInterface<VibrationCase> {};

TEST_P(GoalVibration, FollowsTheVibrationSwitch) {
  const VibrationCase& c = GetParam();
  LoadGame();
  if (c.preference >= 0) Quillon::Utils::PrefsX::SetInt(Vars::VIBRO_ON, c.preference);
  Manager().m_DebugMode = true;
  Manager().gameType = GameType::PlayerVsPlayer;
  Manager().countGoals = 3;
  Frames(1);
  const int before = engine::Device::vibrationCount();
  ThrowPuck({0, 4.0f}, {0, 8});
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Goal; }, 60));
  EXPECT_EQ(engine::Device::vibrationCount(), before + c.pulses);
}

INSTANTIATE_TEST_SUITE_P(Switch, GoalVibration,
                         ::testing::Values(VibrationCase{"OnByDefault", -1, 1}, VibrationCase{"On", 1, 1},
                                           VibrationCase{"Off", 0, 0}),
                         [](const ::testing::TestParamInfo<VibrationCase>& info) { return std::string(info.param.name); });

TEST_F(GoalSequenceTest, ANewMatchDuringAMatchReplacesThePiecesAndClearsTheScore) {
  StartMatch(GameType::PlayerVsPlayer, DifficultyAI::Normal, 3);
  ThrowPuck({0, 4.0f}, {0, 8});
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Goal; }, 60));
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Play; }, kBannerFrames));
  ASSERT_EQ(Field().ScorePlayerBottom(), 1);
  engine::Ref<PuckScript> oldPuck = Field().puckScript;
  engine::Ref<BasePlayer> oldBottom = Field().playerBottom, oldTop = Field().playerTop;
  ThrowPuck({1, 1}, {3, 3});

  Field().StartNewGame();
  EXPECT_FALSE(oldPuck);
  EXPECT_FALSE(oldBottom);
  EXPECT_FALSE(oldTop);
  EXPECT_EQ(Field().ScorePlayerBottom(), 0);
  EXPECT_EQ(Field().ScorePlayerTop(), 0);
  EXPECT_EQ(Field().Winner(), WinnerType::None);
  EXPECT_EQ(Manager().gameWindows.inGameWindow->scorePlayerBottomText->text, "0");
  EXPECT_EQ(Field().container->childCount(), 3u);
  EXPECT_EQ(Position(Puck()), Field().puckPointSpawnAtStart.xy());
  EXPECT_EQ(PuckBody().velocity(), engine::Vec2{});
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
