// The offer to play on: it opens only when the computer wins a match the
// person lost one goal short; a rewarded video watched to the end gives the
// computer's last goal back, while declining it, closing the video early or
// letting the offer run out shows the computer's win.
#include <ostream>
#include <string>

#include "engine/core/Time.h"
#include "game/ads/AdManager.h"
#include "game/screens/ContinueWindow.h"
#include "tests/game/support/MatchPlayFixture.h"
#include "game/screens/FinishAIWindow.h"
#include "game/screens/FinishWindow.h"
#include "game/screens/InGameWindow.h"
#include "game/screens/PauseWindow.h"

namespace Quillon::Glidepuck::testing {
namespace {

using engine::Vec2;

constexpr int kGoals = 5;
constexpr int kOfferFrames = 480;  // 8 s of game time
constexpr int kShowFrames = 20;    // the offer takes taps once it has faded in
constexpr int kVideoFrames = 480;  // the rewarded video lasts 8 s

class ContinueOfferTest : public MatchPlayFixture {
 protected:
  ContinueWindow& Offer() { return *Manager().gameWindows.continueWindow; }

  // A match at `bottom` : `top` in which the top side now scores into the
  // bottom goal (past the bottom striker at its spawn); returns once the goal
  // pause is over.
  void TopScoresAt(GameType type, int bottom, int top) {
    if (!host) StartMatch(type, DifficultyAI::Normal, kGoals);
    Field().SetScorePlayerBottom(bottom);
    Field().SetScorePlayerTop(top);
    ThrowPuck({-0.6f, -4.4f}, {0, -8});
    ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Goal; }, 30));
    ASSERT_TRUE(RunUntil([&] { return Manager().hudState != HudState::Goal; }, kBannerFrames));
  }
  // The offer is gone and the result shows the computer's win at `bottom` : kGoals.
  void ExpectComputerWon(int bottom) {
    EXPECT_EQ(Manager().hudState, HudState::Finish);
    ExpectResultShows(GameType::PlayerVsAI, WinnerType::TopPlayer, bottom, kGoals);
  }
};

struct OfferCase {
  const char* name;
  GameType type;
  int bottomScore;
  bool offered;
};
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class ContinueOfferOpens : public ContinueOfferTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(ContinueOfferOpens, OnlyForAPersonOneGoalShortOfTheComputer) {
  const OfferCase& c = GetParam();
  TopScoresAt(c.type, c.bottomScore, kGoals - 1);
  EXPECT_EQ(Offer().IsOpened(), c.offered);
  EXPECT_EQ(Manager().hudState, c.offered ? HudState::Continue : HudState::Finish);
  if (c.offered) {
    // The match stands decided on the table while the offer is open; no result yet.
    EXPECT_EQ(Field().ScorePlayerTop(), kGoals);
    EXPECT_EQ(Field().ScorePlayerBottom(), c.bottomScore);
    EXPECT_EQ(Field().Winner(), WinnerType::TopPlayer);
    EXPECT_FALSE(Manager().gameWindows.finishAiWindow->IsOpened());
    EXPECT_FALSE(Manager().gameWindows.finishWindow->IsOpened());
  } else {
    ExpectResultShows(c.type, WinnerType::TopPlayer, c.bottomScore, kGoals);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContinueOfferOpens,
    ::testing::Values(OfferCase{"ComputerAgainstFour", GameType::PlayerVsAI, kGoals - 1, true},
                      OfferCase{"ComputerAgainstThree", GameType::PlayerVsAI, kGoals - 2, false},
                      OfferCase{"TwoPlayersAtFour", GameType::PlayerVsPlayer, kGoals - 1, false}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

TEST_F(ContinueOfferTest, WatchingTheVideoTakesTheGoalBackAndPlayGoesOn) {
  TopScoresAt(GameType::PlayerVsAI, kGoals - 1, kGoals - 1);
  ASSERT_EQ(Manager().hudState, HudState::Continue);
  Frames(1);
  EXPECT_EQ(Offer().timerText->text, "0:07");

  Frames(kShowFrames);
  const int clicks = Sounds().click;
  TapButton(Offer(), "Button_ShowAds");
  EXPECT_EQ(Sounds().click, clicks + 1);
  EXPECT_FALSE(Offer().IsOpened());

  // The video plays over a frozen game, and the offer waits for its answer.
  ASSERT_EQ(Ads().showing(), engine::DesktopAds::Kind::Rewarded);
  const float left = Offer().remaining();
  const double gameTime = engine::Time::time();
  Frames(kVideoFrames - 30);
  EXPECT_EQ(Manager().hudState, HudState::Continue);
  EXPECT_EQ(Offer().remaining(), left);
  EXPECT_EQ(engine::Time::time(), gameTime);
  ASSERT_TRUE(RunUntil([&] { return !Ads().showing(); }, 60));

  EXPECT_EQ(Manager().hudState, HudState::Play);
  EXPECT_EQ(Field().ScorePlayerTop(), kGoals - 1);
  EXPECT_EQ(Field().ScorePlayerBottom(), kGoals - 1);
  EXPECT_EQ(Manager().gameWindows.inGameWindow->scorePlayerTopText->text, std::to_string(kGoals - 1));
  EXPECT_EQ(Position(Puck()), Field().puckPointSpawnAtBottomGoal.xy());
  EXPECT_EQ(PuckBody().velocity(), Vec2{});
  EXPECT_EQ(ActiveParticles(), 0);

  // The countdown stopped with the state: the match is still on after the offer's time.
  Frames(kOfferFrames + 30);
  EXPECT_EQ(Manager().hudState, HudState::Play);
  EXPECT_FALSE(Manager().gameWindows.finishAiWindow->IsOpened());

  // Losing the next goal one short again brings the offer back.
  TopScoresAt(GameType::PlayerVsAI, kGoals - 1, kGoals - 1);
  EXPECT_EQ(Manager().hudState, HudState::Continue);
  EXPECT_TRUE(Offer().IsOpened());
}

TEST_F(ContinueOfferTest, ClosingTheVideoEarlyShowsTheComputersWin) {
  TopScoresAt(GameType::PlayerVsAI, kGoals - 1, kGoals - 1);
  ASSERT_EQ(Manager().hudState, HudState::Continue);
  Frames(kShowFrames);
  TapButton(Offer(), "Button_ShowAds");
  Frames(120);
  EXPECT_EQ(Manager().hudState, HudState::Continue);
  TapObject("AdOverlay/Button_Close");
  EXPECT_FALSE(Ads().showing());
  ExpectComputerWon(kGoals - 1);
}

TEST_F(ContinueOfferTest, NoThanksShowsTheComputersWin) {
  TopScoresAt(GameType::PlayerVsAI, kGoals - 1, kGoals - 1);
  ASSERT_EQ(Manager().hudState, HudState::Continue);
  Frames(kShowFrames);
  const int clicks = Sounds().click;
  TapButton(Offer(), "Button_Close");
  EXPECT_EQ(Sounds().click, clicks + 1);
  EXPECT_FALSE(Offer().IsOpened());
  ExpectComputerWon(kGoals - 1);
}

// With no video to watch, the button says so and the offer stays, its countdown still ending it.
class ContinueOfferRunsOut : public ContinueOfferTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ContinueOfferRunsOut, AfterEightSecondsOfGameTime) {
  const bool tappedWatchVideo = GetParam();
  UseAds({engine::DesktopAds::Mode::NeverReady});
  TopScoresAt(GameType::PlayerVsAI, kGoals - 1, kGoals - 1);
  ASSERT_EQ(Manager().hudState, HudState::Continue);
  int frames = 0;
  if (tappedWatchVideo) {
    Frames(kShowFrames);
    TapButton(Offer(), "Button_ShowAds");
    EXPECT_EQ(Offer().watchCaption->text, "No video yet");
    frames += kShowFrames + 2;
  }
  const int clicks = Sounds().click;
  Frames(kOfferFrames - 6 - frames);
  EXPECT_EQ(Manager().hudState, HudState::Continue);
  EXPECT_TRUE(Offer().IsOpened()) << "the table is never left frozen with no screen";
  EXPECT_NE(Offer().timerText->text, "0:08");
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState != HudState::Continue; }, 12));
  EXPECT_EQ(Sounds().click, clicks + 1);
  ExpectComputerWon(kGoals - 1);
}

INSTANTIATE_TEST_SUITE_P(Offer, ContinueOfferRunsOut, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("AfterWatchVideoWithoutAVideo") : std::string("Untouched");
                         });

TEST_F(ContinueOfferTest, WithNoVideoTheWatchButtonTriesAgainOnceOneHasLoaded) {
  UseAds({.loadSeconds = 3.0f});
  TopScoresAt(GameType::PlayerVsAI, kGoals - 1, kGoals - 1);
  Frames(kShowFrames);
  ASSERT_LT(engine::Time::realtimeSinceStartup(), 2.5) << "the test needs the video still loading";
  TapButton(Offer(), "Button_ShowAds");
  EXPECT_TRUE(Offer().IsOpened());
  EXPECT_FALSE(Ads().showing());
  EXPECT_EQ(Offer().watchCaption->text, "No video yet");
  ASSERT_TRUE(RunUntil([] { return engine::Time::realtimeSinceStartup() > 3.1; }, 240));
  TapButton(Offer(), "Button_ShowAds");
  EXPECT_FALSE(Offer().IsOpened());
  EXPECT_EQ(Ads().showing(), engine::DesktopAds::Kind::Rewarded);
}

// The window loses the focus during the offer or during its video: once the
// video has given the goal back, play does not run on unwatched.
class FocusLostInTheOffer : public ContinueOfferTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FocusLostInTheOffer, OpensThePauseScreenWhenPlayResumes) {
  const bool duringTheVideo = GetParam();
  TopScoresAt(GameType::PlayerVsAI, kGoals - 1, kGoals - 1);
  ASSERT_EQ(Manager().hudState, HudState::Continue);
  Frames(kShowFrames);
  if (!duringTheVideo) engine().SendApplicationFocus(false);
  TapButton(Offer(), "Button_ShowAds");
  ASSERT_EQ(Ads().showing(), engine::DesktopAds::Kind::Rewarded);
  if (duringTheVideo) {
    Frames(60);
    engine().SendApplicationFocus(false);
  }
  ASSERT_TRUE(RunUntil([&] { return !Ads().showing(); }, kVideoFrames + 60));
  Frames(2);
  EXPECT_EQ(Manager().hudState, HudState::Pause);
  EXPECT_TRUE(Manager().gameWindows.pauseWindow->IsOpened());
  EXPECT_EQ(Field().ScorePlayerTop(), kGoals - 1) << "the goal was given back";
  const double gameTime = engine::Time::time();
  Frames(120);
  EXPECT_EQ(engine::Time::time(), gameTime);
}

INSTANTIATE_TEST_SUITE_P(Moments, FocusLostInTheOffer, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("DuringTheVideo") : std::string("BeforeTheVideo");
                         });

TEST_F(ContinueOfferTest, ALossAfterAVideoClosedEarlyShowsItsAdvertOnTheResultNotInTheNextMatch) {
  TopScoresAt(GameType::PlayerVsAI, kGoals - 1, kGoals - 1);
  // Past the minute before the first interstitial.
  Quillon::Ads::AdManager::Instance()->nextAdTime = 0;
  Frames(kShowFrames);
  TapButton(Offer(), "Button_ShowAds");
  Frames(120);
  TapObject("AdOverlay/Button_Close");
  ExpectComputerWon(kGoals - 1);
  // The rewarded video is loading again; the interstitial does not wait for it.
  ASSERT_TRUE(RunUntil([&] { return Ads().showing() == engine::DesktopAds::Kind::Interstitial; }, 10));
  Frames(150);  // skippable after 2 s
  TapObject("AdOverlay/Button_Skip");
  ASSERT_FALSE(Ads().showing());
  Frames(kShowFrames);
  TapButton(*Manager().gameWindows.finishAiWindow, "Button_Restart");
  ASSERT_EQ(Manager().hudState, HudState::Play);
  Frames(180);
  EXPECT_FALSE(Ads().showing());
  EXPECT_EQ(Manager().hudState, HudState::Play);
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
