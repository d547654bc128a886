#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Device.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/PrefsX.h"
#include "game/foundation/Vars.h"
#include "tests/game/support/MatchPlayFixture.h"
#include "game/screens/InGameWindow.h"

namespace Quillon::Glidepuck::testing {
namespace {

class GoalSequenceTest : public MatchPlayFixture {};

TEST_F(GoalSequenceTest, APuckIntoTheTopGoalScoresForTheBottomAndComesBackAtTheTopGoalSpawn) {
  StartMatch(GameType::PlayerVsPlayer, DifficultyAI::Normal, 3);
  ASSERT_EQ(Manager().hudState, HudState::Play);
  // The puck starts 1 unit short of the goal line at y = 5, so at 8 units a second it gets there
  // in about 8 frames, well inside the 60 allowed.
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
  // Compared exactly and with no further frame run: the puck must already lie at rest on the spawn
  // point in the frame that returns to Play.
  EXPECT_EQ(Position(Puck()), Field().puckPointSpawnAtBottomGoal.xy());
  EXPECT_EQ(PuckBody().velocity(), engine::Vec2{});
}

TEST_F(GoalSequenceTest, ThePauseLastsTheGlowAndTheBannerThenPlayGoesOn) {
  StartMatch(GameType::PlayerVsPlayer, DifficultyAI::Normal, 3);
  ThrowPuck({0, 4.0f}, {0, 8});
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Goal; }, 60));
  Frames(114);  // 1.9 s of the 0.6 s glow and 1.4 s banner
  EXPECT_EQ(Manager().hudState, HudState::Goal);
  // 114 + 12 frames are 2.1 s at 60 frames a second, so the return to Play has to fall between 1.9
  // s and 2.1 s after the goal.
  EXPECT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Play; }, 12));
}

TEST_F(GoalSequenceTest, APuckBackInTheGoalDuringThePauseIsNotASecondGoal) {
  StartMatch(GameType::PlayerVsPlayer, DifficultyAI::Normal, 3);
  ThrowPuck({0, 4.0f}, {0, 8});
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Goal; }, 60));
  // Read after the first goal has counted, so any later rise means a second goal was taken.
  const int goalSounds = Sounds().goal;
  // Three throws of 20 frames last 1 s, which keeps them all inside the 2 s pause. The score is
  // checked during the pause and again after it, so a goal that was merely counted late would show
  // too.
  for (int again = 0; again < 3; ++again) {
    ThrowPuck({0.3f, 4.2f}, {0, 9});
    Frames(20);
  }
  EXPECT_EQ(Field().ScorePlayerBottom(), 1);
  EXPECT_EQ(Sounds().goal, goalSounds);
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Play; }, kBannerFrames));
  EXPECT_EQ(Field().ScorePlayerBottom(), 1);
}

struct PocketCase {
  const char* name;
  GameType type;
  engine::Vec2 from, velocity;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. Failures then print the case name.
void PrintTo(const PocketCase& c, std::ostream* os) { *os << c.name; }

class GoalPocketHolds : public GoalSequenceTest, public ::testing::WithParamInterface<PocketCase> {};

// A scored puck disappears behind the goal line and stays there, however it
// came in, until the pieces are placed back.
TEST_P(GoalPocketHolds, TheScoredPuckUntilThePiecesArePlacedBack) {
  const PocketCase& c = GetParam();
  StartMatch(c.type, DifficultyAI::Normal, 3);
  ThrowPuck(c.from, c.velocity);
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Goal; }, 120));
  // Folds both goals into one: +1 for a shot at the top goal, -1 for the bottom, so a larger depth
  // means further in either way. A puck at y = -5.4 gives 5.4 - 5 = 0.4, more than its radius of
  // 0.3 and so wholly behind the line.
  const float side = c.velocity.y > 0 ? 1.0f : -1.0f;
  auto depth = [&] { return side * Position(Puck()).y - kHalfHeight; };  // past the goal line
  float shallowest = depth(), last = depth(), lastSpeed = 0, lastX = 0;
  for (int frame = 1; frame < 400; ++frame) {
    Frames(1);
    // Leave before sampling: the puck is back at its spawn point in this frame, and its depth
    // there would look like an escape from the goal. The last values therefore describe the final
    // frame of the pause.
    if (Manager().hudState != HudState::Goal) break;  // placed back in this frame
    last = depth();
    shallowest = std::min(shallowest, last);
    lastSpeed = PuckBody().velocity().Magnitude();
    lastX = Position(Puck()).x;
    if (frame == 30) {
      EXPECT_GT(last, kPuckRadius) << "not wholly behind the line half a second after the goal";
    }
  }
  EXPECT_GT(shallowest, -0.02f) << "the puck came back out of the goal";
  EXPECT_GT(last, kPuckRadius);
  EXPECT_LT(lastSpeed, 0.5f) << "still moving at the end of the pause";
  // Behind the line the puck must also stay within the width of the mouth and not slide along
  // behind the end wall.
  EXPECT_LT(std::abs(lastX), kGoalMouth);
  // Placed back, the puck is free again and rolls as it is struck.
  ASSERT_EQ(Manager().hudState, HudState::Play);
  // Struck away from the goal it went into. A puck still held or slowed as in the pocket would
  // lose this speed within the 10 frames; the tolerance of 0.5 leaves room for ordinary drag.
  ThrowPuck(Position(Puck()), {0, -side * 4});
  Frames(10);
  EXPECT_NEAR(PuckBody().velocity().y, -side * 4, 0.5f);
}

// The slow shot has 0.6 units to go at 1.2 a second, about 30 frames before drag, hence the wider
// limit of 120. The angled one reaches y = -5 after 0.2 s at x = 1.2 - 0.52 = 0.68, inside the
// mouth's 1.15. The names become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Shots, GoalPocketHolds,
    ::testing::Values(PocketCase{"HardUpTheMiddle", GameType::PlayerVsPlayer, {0, 4.0f}, {0, 10}},
                      PocketCase{"CreepingIn", GameType::PlayerVsPlayer, {0.5f, 4.4f}, {0, 1.2f}},
                      PocketCase{"AngledIntoTheBottomGoal", GameType::PlayerVsPlayer, {1.2f, -3.2f}, {-2.6f, -9}},
                      PocketCase{"PastTheComputer", GameType::PlayerVsAI, {-0.9f, -4.0f}, {0.4f, -10}}),
    [](const ::testing::TestParamInfo<PocketCase>& info) { return std::string(info.param.name); });

struct ScorerCase {
  const char* name;
  GameType type;
  bool intoTopGoal;
  const char* words;  // the banner's line under "GOAL!"
  const char* clip;   // the sound the goal makes
};
void PrintTo(const ScorerCase& c, std::ostream* os) { *os << c.name; }

class GoalScorer : public GoalSequenceTest, public ::testing::WithParamInterface<ScorerCase> {};

TEST_P(GoalScorer, TheBannerNamesWhoScoredAndTheSoundTellsAGoalScoredFromOneLetIn) {
  const ScorerCase& c = GetParam();
  StartMatch(c.type, DifficultyAI::Normal, 3);
  if (c.intoTopGoal) {
    ThrowPuck({0.6f, 4.4f}, {0, 8});
  } else {
    ThrowPuck({-0.6f, -4.4f}, {0, -8});
  }
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Goal; }, 60));
  // Taken in the frame of the goal, while its one-shot is still playing.
  const auto clips = SoundManager::Instance()->m_audioSourceMain->playingOneShotClips();
  ASSERT_FALSE(clips.empty());
  EXPECT_EQ(clips.back()->name(), c.clip);

  engine::SceneObject* banner = engine().FindObjectByPath("GoalPanel");
  ASSERT_NE(banner, nullptr);
  auto* shown = banner->GetComponent<engine::CanvasGroup>();
  // The glow comes before the banner, so the panel exists at the goal but is not yet visible; wait
  // until it has faded in almost fully.
  ASSERT_TRUE(RunUntil([&] { return shown->alpha > 0.95f; }, kBannerFrames)) << "the banner never showed";
  engine::SceneObject* words = engine().FindObjectByPath("GoalPanel/Face/Scorer");
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->GetComponent<engine::TextLabel>()->text, c.words);
}

// Only a goal by the computer uses the conceded sound. With two people at the table either goal is
// somebody's success, so both use the same clip.
INSTANTIATE_TEST_SUITE_P(
    Goals, GoalScorer,
    ::testing::Values(ScorerCase{"YouScoreAgainstTheComputer", GameType::PlayerVsAI, true, "YOU SCORE!", "Goal"},
                      ScorerCase{"TheComputerScores", GameType::PlayerVsAI, false, "CPU SCORES", "GoalConceded"},
                      ScorerCase{"BottomPlayerScores", GameType::PlayerVsPlayer, true, "PLAYER 1 SCORES", "Goal"},
                      ScorerCase{"TopPlayerScores", GameType::PlayerVsPlayer, false, "PLAYER 2 SCORES", "Goal"}),
    [](const ::testing::TestParamInfo<ScorerCase>& info) { return std::string(info.param.name); });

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
  // A preference of -1 writes nothing, which leaves the game's own default to decide. The write
  // comes after loading and before the first frame of the match.
  if (c.preference >= 0) Quillon::Utils::PrefsX::SetInt(Vars::VIBRO_ON, c.preference);
  Manager().m_DebugMode = true;
  Manager().gameType = GameType::PlayerVsPlayer;
  Manager().countGoals = 3;
  Frames(1);
  // The device's count is not tied to this match, so only the difference across the goal is
  // compared.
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
  // These references do not keep the pieces alive: they turn false once the pieces are destroyed,
  // which is how the checks below tell replaced pieces from reused ones.
  engine::Ref<PuckScript> oldPuck = Field().puckScript;
  engine::Ref<BasePlayer> oldBottom = Field().playerBottom, oldTop = Field().playerTop;
  // Leaves the puck moving and away from its start, so the position and velocity checks at the end
  // cannot pass by chance.
  ThrowPuck({1, 1}, {3, 3});

  Field().StartNewGame();
  EXPECT_FALSE(oldPuck);
  EXPECT_FALSE(oldBottom);
  EXPECT_FALSE(oldTop);
  EXPECT_EQ(Field().ScorePlayerBottom(), 0);
  EXPECT_EQ(Field().ScorePlayerTop(), 0);
  EXPECT_EQ(Field().Winner(), WinnerType::None);
  EXPECT_EQ(Manager().gameWindows.inGameWindow->scorePlayerBottomText->text, "0");
  // One puck and two strikers. No frame has run since the call, so the old pieces must have left
  // the container within it; otherwise there would be six.
  EXPECT_EQ(Field().container->childCount(), 3u);
  EXPECT_EQ(Position(Puck()), Field().puckPointSpawnAtStart.xy());
  EXPECT_EQ(PuckBody().velocity(), engine::Vec2{});
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
