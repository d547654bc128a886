// Two-player matches played to the end by fingers: each goal is struck by the
// scoring side's finger while the other side's finger has moved its striker
// out of the way; the conceding side then gets the puck in its own half.
#include <ostream>
#include <string>

#include "tests/game/support/MatchPlayFixture.h"
#include "game/screens/ContinueWindow.h"
#include "game/screens/InGameWindow.h"

namespace Quillon::Glidepuck::testing {
namespace {

using engine::Vec2;

constexpr int kBottomFinger = 1;
constexpr int kTopFinger = 2;

struct MatchCase {
  const char* name;
  int countGoals;
  PlayerSide firstScorer;
  int bottomFinal, topFinal;
  WinnerType winner;
};
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

class MatchTest : public MatchPlayFixture, public ::testing::WithParamInterface<MatchCase> {
 protected:
  static PlayerSide Other(PlayerSide side) { return side == PlayerSide::Top ? PlayerSide::Bottom : PlayerSide::Top; }
  BasePlayer& Striker(PlayerSide side) { return side == PlayerSide::Top ? Top() : Bottom(); }
  static int Finger(PlayerSide side) { return side == PlayerSide::Top ? kTopFinger : kBottomFinger; }
  engine::Vec3 PuckSpawnAfterGoalInto(PlayerSide conceding) {
    return conceding == PlayerSide::Top ? Field().puckPointSpawnAtTopGoal : Field().puckPointSpawnAtBottomGoal;
  }
  std::string Label(PlayerSide side) {
    InGameWindow& w = *Manager().gameWindows.inGameWindow;
    return (side == PlayerSide::Top ? w.scorePlayerTopText : w.scorePlayerBottomText)->text;
  }

  // `scorer` strikes the puck straight into the other side's goal; true once the goal counted.
  bool StrikeGoal(PlayerSide scorer) {
    const PlayerSide keeper = Other(scorer);
    const float towardsGoal = scorer == PlayerSide::Bottom ? 1.0f : -1.0f;
    SendStriker(Finger(keeper), Striker(keeper), {2.0f, towardsGoal * 2.5f});
    const Vec2 from = Position(Striker(scorer));
    const Vec2 through = Position(Puck()) + Vec2{0, towardsGoal * 2.0f};
    DragFinger(Finger(scorer), from, through, 0.25f);
    bool scored = RunUntil([&] { return Manager().hudState != HudState::Play; }, 90);
    Up(Finger(scorer), through);
    Frames(1);
    return scored;
  }
};

TEST_P(MatchTest, FingersPlayTheMatchToItsEnd) {
  const MatchCase& c = GetParam();
  StartMatch(GameType::PlayerVsPlayer, DifficultyAI::Normal, c.countGoals);
  ASSERT_EQ(Manager().hudState, HudState::Play);

  int score[2] = {0, 0};  // by PlayerSide
  PlayerSide scorer = c.firstScorer;
  for (int goal = 1;; ++goal) {
    SCOPED_TRACE("goal " + std::to_string(goal) + " by " + (scorer == PlayerSide::Top ? "top" : "bottom"));
    const int soundsBefore = Sounds().goal;
    ASSERT_TRUE(StrikeGoal(scorer));
    ASSERT_EQ(Manager().hudState, HudState::Goal);
    ++score[static_cast<int>(scorer)];
    EXPECT_EQ(Field().ScorePlayerBottom(), score[static_cast<int>(PlayerSide::Bottom)]);
    EXPECT_EQ(Field().ScorePlayerTop(), score[static_cast<int>(PlayerSide::Top)]);
    EXPECT_EQ(Label(scorer), std::to_string(score[static_cast<int>(scorer)]));
    EXPECT_EQ(Sounds().goal, soundsBefore + 1);

    const PlayerSide conceding = Other(scorer);
    ASSERT_TRUE(RunUntil([&] { return Manager().hudState != HudState::Goal; }, kBannerFrames));
    if (score[static_cast<int>(scorer)] == c.countGoals) {
      // The last goal: straight to the result, which clears the table (checked below).
      EXPECT_EQ(Manager().hudState, HudState::Finish);
      break;
    }
    ASSERT_EQ(Manager().hudState, HudState::Play);
    EXPECT_NEAR(Position(Puck()).x, PuckSpawnAfterGoalInto(conceding).x, 1e-4);
    EXPECT_NEAR(Position(Puck()).y, PuckSpawnAfterGoalInto(conceding).y, 1e-4);
    EXPECT_EQ(PuckBody().velocity(), Vec2{});
    EXPECT_NEAR(Position(Bottom()).y, Field().playerBottomPointSpawn.y, 1e-4);
    EXPECT_NEAR(Position(Top()).y, Field().playerTopPointSpawn.y, 1e-4);
    EXPECT_NEAR(Position(Bottom()).x, Field().playerBottomPointSpawn.x, 1e-4);
    EXPECT_NEAR(Position(Top()).x, Field().playerTopPointSpawn.x, 1e-4);
    ASSERT_LT(goal, 20) << "the match does not end";
    scorer = conceding;  // the puck now lies in the conceding half
  }

  ExpectResultShows(GameType::PlayerVsPlayer, c.winner, c.bottomFinal, c.topFinal);
  EXPECT_FALSE(Manager().gameWindows.continueWindow->IsOpened());
  Frames(kBannerFrames);
  EXPECT_EQ(Manager().hudState, HudState::Finish);
  EXPECT_FALSE(Field().puckScript);  // nothing was put back on the table later either
}

INSTANTIATE_TEST_SUITE_P(
    Matches, MatchTest,
    ::testing::Values(
        MatchCase{"BottomWinsThreeTwo", 3, PlayerSide::Bottom, 3, 2, WinnerType::BottomPlayer},
        // The bottom person is one goal short, but only a match against the computer offers to go on.
        MatchCase{"TopWinsThreeTwo", 3, PlayerSide::Top, 2, 3, WinnerType::TopPlayer},
        MatchCase{"OneGoalMatchEndsOnTheFirstGoal", 1, PlayerSide::Bottom, 1, 0, WinnerType::BottomPlayer}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Quillon::Glidepuck::testing
