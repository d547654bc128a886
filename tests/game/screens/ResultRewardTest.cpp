// What the result screens pay and report: the diamond reward of a win against
// the computer (credited when the flying item lands, doubled by a video), the
// streak and goal totals behind the achievements, and the two-player result.
// Matches are reached by taps through the menus and decided by a real goal.
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/UiRect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/DiamondManager.h"
#include "game/effects/EffectManager.h"
#include "game/foundation/PrefsX.h"
#include "game/foundation/Vars.h"
#include "game/interface/DiamondCounter.h"
#include "tests/game/support/ScreenFlowFixture.h"
#include "game/screens/FinishAIWindow.h"
#include "game/screens/FinishWindow.h"
#include "game/screens/VandraBannerWindow.h"

namespace Quillon::Glidepuck::testing {
namespace {

using Prefs = Quillon::Utils::PrefsX;
using Indices = std::vector<int>;

// 1.5 s of game time before the reward flies, 1 s of flight.
constexpr int kFlightStartFrames = 90;
constexpr int kLandingFrames = 150;

class ResultRewardTest : public ScreenFlowFixture {
 protected:
  FinishAIWindow& Result() { return *Manager().gameWindows.finishAiWindow; }
  int32_t Balance() { return DiamondManager::Instance()->Diamonds(); }
  int32_t StoredBalance() { return Prefs::GetInt(DiamondManager::DiamondKey, 0); }
  size_t Flights() { return EffectManager::Instance()->flightsInTheAir(); }

  // From the main menu, a match against the computer at `difficultyButton` to
  // `goals`, ended at `bottom` : `top` by a goal of `scorer`; the result has
  // just opened (its fade has not run).
  void PlayToResult(const std::string& difficultyButton, int goals, int bottom, int top, PlayerSide scorer) {
    PlayByTaps(GameType::PlayerVsAI, goals, difficultyButton);
    GoalAt(bottom, top, scorer);
    ASSERT_EQ(Manager().hudState, HudState::Finish);
    ASSERT_TRUE(Result().IsOpened());
  }
  void Win(const std::string& difficultyButton = "Button_Easy_AI", int goals = 3, int computer = 0) {
    PlayToResult(difficultyButton, goals, goals - 1, computer, PlayerSide::Bottom);
  }
  // The computer wins `goals` : 0 (no continue offer: the person is not one goal short).
  void Lose(int goals = 3) { PlayToResult("Button_Easy_AI", goals, 0, goals - 1, PlayerSide::Top); }
  // Home from the result, through the banner when it is due, to the main menu.
  void GoHomeFromResult() {
    Frames(kFadeFrames);
    Tap("FinishAIWindow/Button_GoHome");
    if (Manager().hudState == HudState::VandraBanner) {
      Frames(kFadeFrames);
      Tap("VandraBannerWindow/Button_Close");
    }
    ASSERT_EQ(Manager().hudState, HudState::MainMenu);
    Frames(kFadeFrames);
  }
};

// ---------------------------------------------------------------------------
// The reward for each difficulty.

struct RewardCase {
  const char* name;
  const char* button;
  int reward;
  int achievement;
};
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class ResultRewardPerDifficulty : public ResultRewardTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(ResultRewardPerDifficulty, IsPaidWhenTheFlyingItemLands) {
  const RewardCase& c = GetParam();
  Launch();
  ASSERT_EQ(Balance(), 0);
  Win(c.button);

  EXPECT_EQ(Result().titleText->text, "Win");
  EXPECT_EQ(Result().playerScoreText->text, "3");
  EXPECT_EQ(Result().aiScoreText->text, "0");
  EXPECT_EQ(Result().rewardText->text, std::to_string(c.reward));
  EXPECT_TRUE(Result().rewardObj->activeSelf());
  EXPECT_TRUE(Result().doubleRewardObj->activeSelf());
  EXPECT_TRUE(Result().showAdsObj->activeSelf());
  EXPECT_FALSE(Result().restartObj->activeSelf());
  EXPECT_TRUE(Result().winLineObj->activeSelf());
  EXPECT_FALSE(Result().loseLineObj->activeSelf());
  // The win at this difficulty, and the computer scored nothing.
  EXPECT_EQ(Reported(), (Indices{c.achievement, kNoGoalsConceded}));

  // Nothing flies for 1.5 s, then one item is in the air for 1 s; the wallet
  // and the store stay as they were until it lands.
  Frames(kFlightStartFrames - 3);
  EXPECT_EQ(Flights(), 0u);
  Frames(6);
  EXPECT_EQ(Flights(), 1u);
  Frames(kLandingFrames - kFlightStartFrames - 6);
  EXPECT_EQ(Balance(), 0);
  EXPECT_EQ(StoredBalance(), 0);
  ASSERT_TRUE(RunUntil([&] { return Balance() != 0; }, 6)) << "no credit 2.5 s after the result opened";
  EXPECT_EQ(Balance(), c.reward);
  EXPECT_EQ(StoredBalance(), c.reward);
  EXPECT_EQ(Flights(), 0u);
  Frames(kLandingFrames);
  EXPECT_EQ(Balance(), c.reward);  // paid once
}

INSTANTIATE_TEST_SUITE_P(Difficulties, ResultRewardPerDifficulty,
                         ::testing::Values(RewardCase{"Easy", "Button_Easy_AI", 50, kWinEasy},
                                           RewardCase{"Normal", "Button_Normal_AI", 75, kWinNormal},
                                           RewardCase{"Hard", "Button_Hard_AI", 100, kWinHard}),
                         [](const ::testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

TEST_F(ResultRewardTest, AWatchedVideoFliesTheRewardOnceMore) {
  Launch();
  Win("Button_Hard_AI");
  Frames(kLandingFrames + 5);
  ASSERT_EQ(Balance(), 100);
  ASSERT_TRUE(Result().canDouble());

  // The rewarded video, watched to its end (8 s).
  Tap("FinishAIWindow/Button_DoubleReward");
  ASSERT_TRUE(Ads().showing());
  ASSERT_TRUE(RunUntil([&] { return !Ads().showing(); }, 9 * 60));
  EXPECT_FALSE(Result().canDouble());
  EXPECT_EQ(Result().rewardText->text, "200");
  EXPECT_FALSE(Result().doubleRewardObj->activeSelf());
  EXPECT_FALSE(Result().showAdsObj->activeSelf());
  EXPECT_FALSE(Result().restartObj->activeSelf());
  EXPECT_TRUE(Result().rewardObj->activeSelf());
  EXPECT_EQ(Flights(), 1u);
  Frames(55);
  EXPECT_EQ(Balance(), 100);
  ASSERT_TRUE(RunUntil([&] { return Balance() != 100; }, 10));
  EXPECT_EQ(Balance(), 200);
  EXPECT_EQ(StoredBalance(), 200);
}

// The balance label on screen, as the counter writes it.
struct CountUpCase {
  int32_t amount;
  double seconds;  // how long counting the amount up takes
};
void PrintTo(const CountUpCase& c, std::ostream* os) { *os << c.amount; }

class CounterCountUp : public ResultRewardTest, public ::testing::WithParamInterface<CountUpCase> {
 protected:
  DiamondCounter& Counter() { return *Manager().gameWindows.diamondsCounterWindow->diamondsCounter; }
  std::string Shown() { return Counter().gameObject().GetComponent<engine::TextLabel>()->text; }
};

TEST_P(CounterCountUp, EndsWithinASecondAndAHalfOneDiamondAtATime) {
  const CountUpCase& c = GetParam();
  Launch();
  DiamondManager::Instance()->AddDiamonds(7);  // the first change shows at once
  ASSERT_EQ(Shown(), "7");
  Counter().instantUpdateValue = false;  // as after any count-up
  const double start = engine::Time::time();
  DiamondManager::Instance()->AddDiamonds(c.amount);
  EXPECT_EQ(Shown(), "8") << "the first step at once";
  int64_t last = 8, longestJump = 1;
  while (Shown() != std::to_string(7 + c.amount) && engine::Time::time() - start < 40) {
    Frames(1);
    const int64_t now = std::stoll(Shown());
    ASSERT_GE(now, last) << "the count never goes back";
    longestJump = std::max(longestJump, now - last);
    last = now;
  }
  const double took = engine::Time::time() - start;
  EXPECT_EQ(Shown(), std::to_string(7 + c.amount));
  // The last step shows one wait before the count ends; together within a frame of the case's time.
  const double wait = c.seconds / c.amount;
  EXPECT_NEAR(took + wait, c.seconds, 1.5 / 60) << "label " << Shown();
  // No faster than one diamond per frame unless the amount needs it.
  if (c.amount <= 90) {
    EXPECT_EQ(longestJump, 1);
  }
  Frames(static_cast<int>(wait * 60) + 2);
  EXPECT_FALSE(Counter().instantUpdateValue) << "the count-up has ended";
}

INSTANTIATE_TEST_SUITE_P(Amounts, CounterCountUp,
                         ::testing::Values(CountUpCase{3, 3 * 0.33}, CountUpCase{4, 4 * 0.33}, CountUpCase{5, 1.5},
                                           CountUpCase{50, 1.5}, CountUpCase{100, 1.5}, CountUpCase{1000, 1.5},
                                           CountUpCase{100000, 1.5}),
                         [](const ::testing::TestParamInfo<CountUpCase>& info) {
                           return "Plus" + std::to_string(info.param.amount);
                         });

TEST_F(ResultRewardTest, HomeBeforeTheRewardFliesStillPaysIt) {
  Launch();
  Win("Button_Normal_AI");
  Frames(kFadeFrames);
  Tap("FinishAIWindow/Button_GoHome");  // about 0.35 s after the result opened
  ASSERT_EQ(Manager().hudState, HudState::VandraBanner);
  EXPECT_FALSE(Result().IsOpened());
  EXPECT_EQ(Balance(), 0);
  Frames(kLandingFrames - kFadeFrames - 2 + 5);
  EXPECT_EQ(Balance(), 75);
  EXPECT_EQ(StoredBalance(), 75);
  EXPECT_EQ(Manager().hudState, HudState::VandraBanner);
}

// ---------------------------------------------------------------------------
// Achievements and the totals behind them.

TEST_F(ResultRewardTest, ThreeWinsInARowReportTheStreakOnceAndALossEndsIt) {
  struct Match {
    bool win;
    int streak;       // "COUNT_WITHOUT_LOSE" after the result
    int streakCount;  // three-in-a-row reports so far
  };
  const Match matches[] = {{true, 1, 0}, {true, 2, 0}, {true, 3, 1}, {true, 4, 1},
                           {false, 0, 1}, {true, 1, 1}, {true, 2, 1}};
  Launch();
  int n = 0;
  for (const Match& m : matches) {
    SCOPED_TRACE("match " + std::to_string(++n));
    if (m.win) {
      Win();
    } else {
      Lose();
      EXPECT_EQ(Result().titleText->text, "Lose");
      EXPECT_TRUE(Result().restartObj->activeSelf());
      EXPECT_FALSE(Result().rewardObj->activeSelf());
    }
    EXPECT_EQ(Prefs::GetInt(Vars::COUNT_WITHOUT_LOSE, -1), m.streak);
    EXPECT_EQ(ReportsOf(kThreeInARow), m.streakCount);
    GoHomeFromResult();
  }
}

struct GoalTotalCase {
  const char* name;
  int before;    // "PLAYER_GOALS_AI" before the match
  int goals;     // the match's goal count, all scored by the person
  int computer;  // the computer's goals
  Indices reports;
};
void PrintTo(const GoalTotalCase& c, std::ostream* os) { *os << c.name; }

class ResultRewardGoalTotal : public ResultRewardTest, public ::testing::WithParamInterface<GoalTotalCase> {};

TEST_P(ResultRewardGoalTotal, ReportsTheHundredOrTheThousand) {
  const GoalTotalCase& c = GetParam();
  Launch();
  Prefs::SetInt(Vars::PLAYER_GOALS_AI, c.before);
  Win("Button_Easy_AI", c.goals, c.computer);
  EXPECT_EQ(Prefs::GetInt(Vars::PLAYER_GOALS_AI, -1), c.before + c.goals);
  EXPECT_EQ(Reported(), c.reports);
}

INSTANTIATE_TEST_SUITE_P(
    Totals, ResultRewardGoalTotal,
    ::testing::Values(GoalTotalCase{"NinetyToNinetyFive", 90, 5, 1, {kWinEasy}},
                      GoalTotalCase{"NinetyFiveToHundred", 95, 5, 1, {kWinEasy, kHundredGoals}},
                      GoalTotalCase{"JustUnderAThousand", 994, 5, 2, {kWinEasy, kHundredGoals}},
                      GoalTotalCase{"NineNinetyFiveToAThousand", 995, 5, 1, {kWinEasy, kThousandGoals}},
                      GoalTotalCase{"PastAThousand", 1200, 3, 0, {kWinEasy, kNoGoalsConceded, kThousandGoals}}),
    [](const ::testing::TestParamInfo<GoalTotalCase>& info) { return std::string(info.param.name); });

TEST_F(ResultRewardTest, GoalsOfALostMatchDoNotCountAndReportNothing) {
  Launch();
  Prefs::SetInt(Vars::PLAYER_GOALS_AI, 40);
  Prefs::SetInt(Vars::COUNT_WITHOUT_LOSE, 2);
  PlayToResult("Button_Hard_AI", 5, 2, 4, PlayerSide::Top);  // 2 : 5
  EXPECT_EQ(Result().titleText->text, "Lose");
  EXPECT_EQ(Prefs::GetInt(Vars::PLAYER_GOALS_AI, -1), 40);
  EXPECT_EQ(Prefs::GetInt(Vars::COUNT_WITHOUT_LOSE, -1), 0);
  EXPECT_EQ(Reported(), Indices{});
  Frames(kLandingFrames + 5);
  EXPECT_EQ(Balance(), 0);
  EXPECT_EQ(Flights(), 0u);
}

// The tallest stretch of the result's panel (its largest picture) that nothing
// else drawn crosses, reference pixels.
float LargestEmptyBand(const engine::SceneObject& screen) {
  std::vector<engine::Rect> drawn;
  for (const engine::Graphic* g : screen.GetComponentsInChildren<engine::Graphic>()) {
    if (const auto* rect = g->gameObject().GetComponent<engine::UiRect>()) drawn.push_back(rect->canvasRect());
  }
  if (drawn.empty()) return 0;
  auto area = [](const engine::Rect& r) { return r.width * r.height; };
  const auto panel = std::max_element(drawn.begin(), drawn.end(),
                                      [&](const engine::Rect& a, const engine::Rect& b) { return area(a) < area(b); });
  const float top = panel->y, bottom = panel->y + panel->height;
  drawn.erase(panel);
  std::sort(drawn.begin(), drawn.end(), [](const engine::Rect& a, const engine::Rect& b) { return a.y < b.y; });
  float reached = top, largest = 0;
  for (const engine::Rect& r : drawn) {
    largest = std::max(largest, std::min(r.y, bottom) - reached);
    reached = std::max(reached, r.y + r.height);
  }
  return std::max(largest, bottom - reached);
}

TEST_F(ResultRewardTest, ALossTellsWhatAWinPaysWhereTheRewardStandsLeavingNoEmptyBand) {
  Launch();
  Win("Button_Easy_AI");
  const float afterWin = LargestEmptyBand(Result().gameObject());
  GoHomeFromResult();
  Lose();
  EXPECT_EQ(Result().titleText->text, "Lose");
  engine::SceneObject* hint = engine().FindObjectByPath("FinishAIWindow/LoseLine/LoseHint/Text");
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->activeInHierarchy());
  EXPECT_EQ(hint->GetComponent<engine::TextLabel>()->text, "Win to earn diamonds");
  const float afterLoss = LargestEmptyBand(Result().gameObject());
  EXPECT_LT(afterLoss, 160.0f) << "a large empty gap on the lose screen";
  EXPECT_LT(afterWin, 160.0f) << "a large empty gap on the win screen";
}

TEST_F(ResultRewardTest, AThirtyGoalMatchReportsTheBigGameOnlyWhenWon) {
  Launch();
  // Won 30 : 2 (the computer scored, so no clean sheet).
  PlayToResult("Button_Normal_AI", 30, 29, 2, PlayerSide::Bottom);
  EXPECT_EQ(Result().playerScoreText->text, "30");
  EXPECT_EQ(Reported(), (Indices{kWinNormal, kThirtyGoals}));
  EXPECT_EQ(Prefs::GetInt(Vars::PLAYER_GOALS_AI, -1), 30);
  GoHomeFromResult();

  // Lost 0 : 30: nothing at all.
  services->calls.clear();
  PlayToResult("Button_Normal_AI", 30, 0, 29, PlayerSide::Top);
  EXPECT_EQ(Result().titleText->text, "Lose");
  EXPECT_EQ(Reported(), Indices{});
}

// ---------------------------------------------------------------------------
// The two-player result.

TEST_F(ResultRewardTest, TwoPlayerResultTurnsTheTopTitleAndReportsEveryTime) {
  struct Outcome {
    PlayerSide scorer;
    const char* topTitle;
    const char* bottomTitle;
  };
  const Outcome outcomes[] = {{PlayerSide::Top, "Win", "Lose"}, {PlayerSide::Bottom, "Lose", "Win"}};
  Launch();
  PlayByTaps(GameType::PlayerVsPlayer, 3);
  const FinishWindow& result = *Manager().gameWindows.finishWindow;
  int played = 0;
  for (const Outcome& o : outcomes) {
    SCOPED_TRACE(o.topTitle);
    const bool topWins = o.scorer == PlayerSide::Top;
    GoalAt(topWins ? 1 : 2, topWins ? 2 : 1, o.scorer);
    ASSERT_EQ(Manager().hudState, HudState::Finish);
    ++played;
    EXPECT_EQ(result.playerTopTitleText->text, o.topTitle);
    EXPECT_EQ(result.playerBottom_TitleText->text, o.bottomTitle);
    EXPECT_EQ(result.playerTop_Score->text, topWins ? "3" : "1");
    EXPECT_EQ(result.playerBottom_Score->text, topWins ? "1" : "3");
    EXPECT_EQ(result.playerTopTitle->transform().localScale(), (engine::Vec3{-1, -1, 1}));
    EXPECT_EQ(Reported(), Indices(played, kTwoPlayers));
    EXPECT_EQ(Sounds().win, played);
    // Restart for the next one: same mode and goal count.
    Frames(kFadeFrames);
    Tap("FinishWindow/Button_Restart");
    ASSERT_EQ(Manager().hudState, HudState::Play);
    Frames(kFadeFrames);
  }
  // No diamonds and no streak from two-player matches.
  Frames(kLandingFrames);
  EXPECT_EQ(Balance(), 0);
  EXPECT_FALSE(Prefs::HasKey(Vars::COUNT_WITHOUT_LOSE));
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
