// A win's reward survives the game being closed or killed at any moment from
// the win to the landing of its flight: quit, or a process killed outright,
// and the next launch on the same preference file shows the reward paid
// exactly once beside the win's counters. Also the ends of the 32-bit range:
// a balance or a counter near its limit stops there.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/economy/DiamondManager.h"
#include "game/foundation/PrefsX.h"
#include "game/foundation/Vars.h"
#include "tests/game/support/ScreenFlowOnFileFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

using Prefs = Quillon::Utils::PrefsX;

constexpr int32_t kEasyReward = 50;  // assets/rewards.json
constexpr int kGoals = 3;
// From the result opening: the reward flies after 1.5 s and lands 1 s later.
constexpr int kFlightStartFrames = 90;
constexpr int kLandingFrames = 150;
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

class ResultRewardDurabilityTest : public ScreenFlowOnFileFixture {
 protected:
  // Starts the game (again) on the preference file, to the main menu.
  void Relaunch() {
    host.reset();
    Launch();
  }
  // A 3 : 0 win against the easy computer by taps; true once its result screen is open.
  bool WinAtEasy() {
    PlayByTaps(GameType::PlayerVsAI, kGoals, "Button_Easy_AI");
    GoalAt(kGoals - 1, 0, PlayerSide::Bottom);
    return Manager().hudState == HudState::Finish && Manager().gameWindows.finishAiWindow->IsOpened();
  }
  static int32_t Stored(const char* key) { return Prefs::GetInt(key, 0); }
  // After a relaunch: the win's counters are stored and its reward paid, once.
  void ExpectOneWinPaidOnce(int32_t reward = kEasyReward) {
    EXPECT_EQ(DiamondManager::Instance()->Diamonds(), reward);
    EXPECT_EQ(Stored(DiamondManager::DiamondKey), reward);
    EXPECT_EQ(Stored(Vars::COUNT_WITHOUT_LOSE), 1);
    EXPECT_EQ(Stored(Vars::PLAYER_GOALS_AI), kGoals);
    Relaunch();
    Frames(kLandingFrames);
    EXPECT_EQ(Stored(DiamondManager::DiamondKey), reward) << "a second launch pays nothing more";
  }
};

// Frames after the result opened at which the game goes: from the win to
// after the landing, either side of the flight's start and of its landing.
constexpr int kMoments[] = {0, 1, 45, kFlightStartFrames - 1, kFlightStartFrames + 1, 120,
                            kLandingFrames - 1, kLandingFrames + 2};

class RewardAtEveryMoment : public ResultRewardDurabilityTest, public ::testing::WithParamInterface<int> {};

TEST_P(RewardAtEveryMoment, AQuitPaysItOnce) {
  Launch();
  ASSERT_TRUE(WinAtEasy());
  Frames(GetParam());
  host->Quit();
  EXPECT_EQ(Stored(DiamondManager::DiamondKey), kEasyReward) << "paid by the time the game has closed";
  Relaunch();
  ExpectOneWinPaidOnce();
}

TEST_P(RewardAtEveryMoment, AKilledProcessHasItPaidAtTheNextStart) {
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // No quit, no destructor: the process dies in the middle of whatever it does.
    Launch();
    if (!WinAtEasy()) _exit(10);
    Frames(GetParam());
    raise(SIGKILL);
    _exit(11);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the game did not reach the kill; exit status " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
  Relaunch();
  ExpectOneWinPaidOnce();
}

INSTANTIATE_TEST_SUITE_P(FramesAfterTheResultOpened, RewardAtEveryMoment, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<int>& info) { return "Frame" + std::to_string(info.param); });

TEST_F(ResultRewardDurabilityTest, ADoubledRewardInTheAirAtQuitIsPaidOnce) {
  Launch();
  ASSERT_TRUE(WinAtEasy());
  Frames(kLandingFrames + 2);
  ASSERT_EQ(DiamondManager::Instance()->Diamonds(), kEasyReward);
  Manager().gameWindows.finishAiWindow->DoubleReward();  // the rewarded video's "finished"
  Frames(30);
  host->Quit();
  Relaunch();
  ExpectOneWinPaidOnce(2 * kEasyReward);
}

TEST_F(ResultRewardDurabilityTest, TheBalanceAndTheCountersStopAtTheirLimit) {
  Launch();
  Prefs::SetInt(DiamondManager::DiamondKey, kMax - 47);  // 2 147 483 600
  DiamondManager::Instance()->needUpdateValue = true;
  Prefs::SetInt(Vars::COUNT_WITHOUT_LOSE, kMax);
  Prefs::SetInt(Vars::PLAYER_GOALS_AI, kMax - 1);
  ASSERT_TRUE(WinAtEasy());
  EXPECT_EQ(Stored(Vars::COUNT_WITHOUT_LOSE), kMax);
  EXPECT_EQ(Stored(Vars::PLAYER_GOALS_AI), kMax);
  EXPECT_EQ(ReportsOf(kThousandGoals), 1);
  EXPECT_EQ(ReportsOf(kThreeInARow), 0);
  Frames(kLandingFrames + 2);
  EXPECT_EQ(DiamondManager::Instance()->Diamonds(), kMax);
  EXPECT_EQ(Stored(DiamondManager::DiamondKey), kMax);
  // Another win leaves everything at the limit.
  Frames(kFadeFrames);
  Tap("FinishAIWindow/Button_GoHome");
  while (Manager().hudState == HudState::VandraBanner) {
    Frames(kFadeFrames);
    Tap("VandraBannerWindow/Button_Close");
  }
  Frames(kFadeFrames);
  ASSERT_TRUE(WinAtEasy());
  Frames(kLandingFrames + 2);
  EXPECT_EQ(Stored(DiamondManager::DiamondKey), kMax);
  EXPECT_EQ(Stored(Vars::COUNT_WITHOUT_LOSE), kMax);
  EXPECT_EQ(Stored(Vars::PLAYER_GOALS_AI), kMax);
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
