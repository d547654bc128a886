// The screen state machine of the real game scene: start-up, the states that
// only record themselves, repeated requests, and when the banner is due on the
// way back to the main menu.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "game/audio/SoundManager.h"
#include "game/foundation/PrefsX.h"
#include "tests/game/support/GameSceneFixture.h"
#include "game/customization/ChooseStickSkinWindow.h"
#include "game/customization/CustomizationWindow.h"
#include "game/customization/NotEnoughDiamondsWindow.h"
#include "game/screens/ChoseModeWindow.h"
#include "game/screens/ContinueWindow.h"
#include "game/screens/DailyBonusWindow.h"
#include "game/screens/DiamondsCounterWindow.h"
#include "game/screens/DifficultyWindow.h"
#include "game/screens/FinishAIWindow.h"
#include "game/screens/FinishWindow.h"
#include "game/screens/InGameWindow.h"
#include "game/screens/MainMenuWindow.h"
#include "game/screens/NumberOfGoalsWindow.h"
#include "game/screens/PauseWindow.h"
#include "game/screens/ShopWindow.h"
#include "game/screens/VandraBannerWindow.h"
#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck::testing {
namespace {

using engine::WallClock;
using Prefs = Quillon::Utils::PrefsX;
using std::chrono::hours;
using std::chrono::seconds;

// The tests seed and read back the same preference entry that the manager uses for the date of its
// last banner.
const char* const kBannerKey = GameplayManager::LastDateShowBannerKey;
// A fixed span of 24 hours, not a calendar day, so 7 * kDay is exactly 168 hours.
constexpr hours kDay{24};

// A moment far from any daylight-saving change.
WallClock::TimePoint LastBanner() { return *WallClock::FromLocal(2026, 6, 3, 12, 0, 0); }

// Drives the real scene through its window buttons and reads the outcome from the manager, the
// windows, the field and the preferences. A banner test sets the clock and stored date, plays a
// match, goes home, then calls ExpectMainMenu or ExpectBanner.
class GameplayManagerTest : public GameSceneFixture {
 protected:
  void TearDown() override {
    // The override is static and would outlive the test, leaving later ones on a false clock.
    WallClock::SetOverride(std::nullopt);
    GameSceneFixture::TearDown();
  }
  // Loads the game with `storedDate` as the banner date text (none: no date)
  // and the wall clock at `now` (none: the device's), and runs the first frame
  // at the main menu.
  void StartAtMainMenu(std::optional<std::string> storedDate, std::optional<WallClock::TimePoint> now = {}) {
    // LoadGame leaves hudState at None, and the first frame picks the opening state. The clock,
    // date and debug flag must therefore be set between the two; with m_DebugMode on, that frame
    // would start a match instead.
    LoadGame();
    if (now) WallClock::SetOverride(*now);
    if (storedDate) Prefs::SetString(kBannerKey, *storedDate);
    Manager().m_DebugMode = false;
    Frames(1);
  }
  GameWindows& Windows() { return Manager().gameWindows; }
  template <class T>
  static bool Open(const engine::Ref<T>& w) {
    // The reference is followed without a null check, so each window passed in must exist in the
    // loaded scene.
    return w->IsOpened();
  }
  // One flag per window in a fixed order, so two snapshots can be compared whole. A window left
  // out of this list could open or close unnoticed.
  std::vector<bool> OpenScreens() {
    const GameWindows& w = Windows();
    return {Open(w.mainMenuWidow),  Open(w.chooseModeWindow),       Open(w.difficultyWindow),
            Open(w.numberOfGoalsWindow), Open(w.inGameWindow),     Open(w.pauseWindow),
            Open(w.finishWindow),   Open(w.finishAiWindow),         Open(w.customizationWindow),
            Open(w.chooseStickSkinWindow), Open(w.continueWindow), Open(w.shopWindow),
            Open(w.dailyBonusWindow), Open(w.notEnoughDiamondsWindow), Open(w.diamondsCounterWindow),
            Open(w.VandraBannerWindow)};
  }
  // A running total, so callers take it before and after a step and compare the difference.
  int SoundUpdates() { return SoundManager::Instance()->counts().statsUpdates; }

  // From the main menu through the menus into a match, then home through the pause screen.
  void PlayAndGoHomeFromPause() {
    Windows().mainMenuWidow->Button_Play();
    Windows().chooseModeWindow->Button_Mode_Player_vs_AI();
    Windows().difficultyWindow->Button_Easy_AI();
    Windows().numberOfGoalsWindow->Button_SetGoals_Start(3);
    Frames(1);
    // A failed ASSERT returns from this helper only; the calling test carries on with its own
    // expectations.
    ASSERT_EQ(Manager().hudState, HudState::Play);
    Windows().inGameWindow->Button_Pause();
    ASSERT_EQ(Manager().hudState, HudState::Pause);
    Windows().pauseWindow->Button_GoHome();
    Frames(1);
  }
  // Leaves fromGameExit to the caller, because it differs by route: false once a banner has been
  // shown, true after a home that came too soon for one.
  void ExpectMainMenu() {
    EXPECT_EQ(Manager().hudState, HudState::MainMenu);
    EXPECT_TRUE(Open(Windows().mainMenuWidow));
    EXPECT_TRUE(Open(Windows().diamondsCounterWindow));
    EXPECT_FALSE(Open(Windows().VandraBannerWindow));
  }
  // `now` must be the time the clock is overridden to, since the stored date is compared with it
  // as text. The previous state is MainMenu because the banner takes over from the main menu
  // request, not from Pause directly.
  void ExpectBanner(WallClock::TimePoint now) {
    EXPECT_EQ(Manager().hudState, HudState::VandraBanner);
    EXPECT_EQ(Manager().prevHudState, HudState::MainMenu);
    EXPECT_TRUE(Open(Windows().VandraBannerWindow));
    EXPECT_FALSE(Open(Windows().mainMenuWidow));
    EXPECT_FALSE(Open(Windows().diamondsCounterWindow));
    // Showing the banner uses up the flag, so closing it leads to the main menu and not to a
    // second banner.
    EXPECT_FALSE(Manager().fromGameExit);
    EXPECT_EQ(Prefs::GetString(kBannerKey), WallClock::FormatLocal(now));
    EXPECT_FALSE(Field().puckScript);  // the field was cleared
  }
  void CloseBanner() {
    Windows().VandraBannerWindow->Button_Close();
    Frames(1);
  }
};

TEST_F(GameplayManagerTest, StartUpOpensTheMainMenuAndTheDiamondCounter) {
  LoadGame();
  Manager().m_DebugMode = false;
  EXPECT_EQ(Manager().hudState, HudState::None);
  Frames(1);
  ExpectMainMenu();
  EXPECT_EQ(Manager().prevHudState, HudState::None);
  EXPECT_FALSE(Open(Windows().inGameWindow));
  EXPECT_FALSE(Field().puckScript);
  // Start-up alone must not write a date, or the first banner would be put off by a week.
  EXPECT_FALSE(Prefs::HasKey(kBannerKey));
}

TEST_F(GameplayManagerTest, DebugModeStartsAMatchAtOnceAndEndsOnTheTwoPlayerResult) {
  LoadGame();
  Manager().m_DebugMode = true;
  Manager().gameType = GameType::None;
  // A single goal is enough to end the match.
  Manager().countGoals = 1;
  Frames(1);
  EXPECT_EQ(Manager().hudState, HudState::Play);
  EXPECT_EQ(Manager().gameType, GameType::None);
  EXPECT_TRUE(Open(Windows().inGameWindow));
  EXPECT_FALSE(Open(Windows().mainMenuWidow));
  EXPECT_FALSE(Open(Windows().diamondsCounterWindow));
  ASSERT_TRUE(Field().puckScript);

  ThrowPuck({0.8f, 4.2f}, {0, 8});
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Finish; }, 400));
  // GameType::None gets the two-player result; the other window is for matches against the
  // computer.
  EXPECT_TRUE(Open(Windows().finishWindow));
  EXPECT_FALSE(Open(Windows().finishAiWindow));
  EXPECT_TRUE(Open(Windows().diamondsCounterWindow));
  // The bottom side's 1 : 0 win is on the result; the table behind it is cleared.
  const FinishWindow& result = *Windows().finishWindow;
  EXPECT_EQ(result.playerBottom_TitleText->text, "Win");
  EXPECT_EQ(result.playerTopTitleText->text, "Lose");
  EXPECT_EQ(result.playerBottom_Score->text, "1");
  EXPECT_EQ(result.playerTop_Score->text, "0");
  EXPECT_FALSE(Field().puckScript);
  EXPECT_EQ(Field().container->childCount(), 0u);
  // The labels still read 1 and 0 while the field is back at 0, so the result has to be filled in
  // before the field is cleared.
  EXPECT_EQ(Field().ScorePlayerBottom(), 0);
  EXPECT_EQ(Field().Winner(), WinnerType::None);
}

TEST_F(GameplayManagerTest, GoalAndContinueOnlyRecordTheState) {
  StartMatch(GameType::PlayerVsAI);
  for (HudState state : {HudState::Goal, HudState::Continue}) {
    SCOPED_TRACE(static_cast<int>(state));
    const std::vector<bool> screens = OpenScreens();
    PuckScript* puck = Field().puckScript.Get();
    const int updates = SoundUpdates();
    Manager().ChangeHudState(state);
    EXPECT_EQ(Manager().hudState, state);
    EXPECT_EQ(OpenScreens(), screens);
    EXPECT_EQ(Field().puckScript.Get(), puck);
    EXPECT_EQ(SoundUpdates(), updates + 1);
    // Writing the field directly skips ChangeHudState, so there is no extra sound update and
    // prevHudState is untouched.
    Manager().hudState = HudState::Play;  // as the goal pause's end writes it
  }
  // Continue was requested from Play. Without the direct write above, this would be Goal.
  EXPECT_EQ(Manager().prevHudState, HudState::Play);
}

TEST_F(GameplayManagerTest, ARequestForTheCurrentStateOnlyReappliesTheSoundLevels) {
  StartAtMainMenu(std::nullopt);
  // Closed by hand while hudState stays MainMenu: if the repeated request ran the state's entry
  // work, the window would be open again.
  Windows().mainMenuWidow->CloseWindow();
  int updates = SoundUpdates();
  Manager().ChangeHudState(HudState::MainMenu);
  EXPECT_FALSE(Open(Windows().mainMenuWidow));  // not opened again
  EXPECT_EQ(Manager().prevHudState, HudState::None);
  EXPECT_EQ(SoundUpdates(), updates + 1);

  Manager().ChangeHudState(HudState::Play);
  Frames(1);
  // The score of 2 and the puck's address mark this match; a fresh one would not keep both.
  Field().SetScorePlayerBottom(2);
  PuckScript* puck = Field().puckScript.Get();
  // Taken again because the move to Play has raised the total too.
  updates = SoundUpdates();
  Manager().ChangeHudState(HudState::Play);  // no fresh match
  Frames(1);
  EXPECT_EQ(Field().puckScript.Get(), puck);
  EXPECT_EQ(Field().ScorePlayerBottom(), 2);
  // A repeated request does not shift the history, otherwise this would be Play.
  EXPECT_EQ(Manager().prevHudState, HudState::MainMenu);
  EXPECT_EQ(SoundUpdates(), updates + 1);
}

TEST_F(GameplayManagerTest, HomeWithNoBannerDateShowsTheBannerOnceAndThenTheMainMenu) {
  const auto now = LastBanner();
  StartAtMainMenu(std::nullopt, now);
  ExpectMainMenu();  // no banner at start-up: nobody came home from a match
  PlayAndGoHomeFromPause();
  ExpectBanner(now);

  CloseBanner();
  ExpectMainMenu();
  EXPECT_FALSE(Manager().fromGameExit);

  // The clock has not moved since the date was stored, so the time passed is zero.
  PlayAndGoHomeFromPause();  // shown a moment ago: not due again
  ExpectMainMenu();
  EXPECT_TRUE(Manager().fromGameExit);
}

// The limit is strict: 604800 seconds is not yet due, 604801 is.
TEST_F(GameplayManagerTest, TheBannerIsDueOnlyOnceMoreThanSevenTimesTwentyFourHoursHavePassed) {
  struct Row {
    const char* what;
    seconds since;
    bool due;
  };
  const Row rows[] = {
      {"exactly seven days", 7 * kDay, false},
      {"seven days and a second", 7 * kDay + seconds(1), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The first row ends with fromGameExit still true, which must not carry over into the second
    // row's game.
    host.reset();
    const auto now = LastBanner() + row.since;
    StartAtMainMenu(WallClock::FormatLocal(LastBanner()), now);
    PlayAndGoHomeFromPause();
    if (row.due) {
      ExpectBanner(now);
    } else {
      ExpectMainMenu();
      EXPECT_TRUE(Manager().fromGameExit);
      // A home without a banner keeps the old date; rewriting it would restart the week on each
      // visit.
      EXPECT_EQ(Prefs::GetString(kBannerKey), WallClock::FormatLocal(LastBanner()));
    }
  }
}

TEST_F(GameplayManagerTest, AHomeTooSoonForTheBannerLeavesItDueForTheNextMainMenuByAnyRoute) {
  StartAtMainMenu(WallClock::FormatLocal(LastBanner()), LastBanner() + hours(1));
  // Three days is 72 of the 168 hours, so this home shows no banner but leaves fromGameExit set.
  WallClock::SetOverride(LastBanner() + 3 * kDay);
  PlayAndGoHomeFromPause();
  ExpectMainMenu();
  EXPECT_TRUE(Manager().fromGameExit);

  // Into the mode screen and back with its back button, five days later.
  Windows().mainMenuWidow->Button_Play();
  ASSERT_EQ(Manager().hudState, HudState::ChooseMode);
  // 192 hours have now passed. With the flag still set, the back button brings up the banner
  // although no match was just left.
  const auto later = LastBanner() + 8 * kDay;
  WallClock::SetOverride(later);
  Windows().chooseModeWindow->Button_GoMainMenu();
  // Checked without running a frame: the switch to the banner happens within the button call.
  ExpectBanner(later);
}

TEST_F(GameplayManagerTest, AnUnreadableBannerDateStillStartsAtTheMainMenuAndCountsAsNeverShown) {
  const auto now = LastBanner();
  // Must exist before the game starts, because the warning is logged during start-up.
  engine::LogCapture log;
  StartAtMainMenu("3/6/2026 12:00:00 PM", now);
  ExpectMainMenu();
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "3/6/2026 12:00:00 PM"), 1);

  PlayAndGoHomeFromPause();
  ExpectBanner(now);  // and the date is stored again in a form that reads back
  EXPECT_TRUE(WallClock::ParseLocal(Prefs::GetString(kBannerKey)).has_value());
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
