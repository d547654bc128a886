// The screens as a person goes through them, by taps on the real buttons:
// the menus into a match and back home for both modes, every back button,
// and the pause screen's freeze, resume, restart and home.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"
#include "engine/core/UiRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/audio/SoundManager.h"
#include "game/foundation/PrefsX.h"
#include "tests/game/support/ScreenFlowFixture.h"
#include "game/screens/ChoseModeWindow.h"
#include "game/screens/DiamondsCounterWindow.h"
#include "game/screens/DifficultyWindow.h"
#include "game/screens/FinishAIWindow.h"
#include "game/screens/FinishWindow.h"
#include "game/screens/InGameWindow.h"
#include "game/screens/MainMenuWindow.h"
#include "game/screens/NumberOfGoalsWindow.h"
#include "game/screens/PauseWindow.h"
#include "game/screens/VandraBannerWindow.h"

namespace Quillon::Glidepuck::testing {
namespace {

using engine::Vec2;
using Prefs = Quillon::Utils::PrefsX;
using Screens = std::vector<std::string>;

class ScreenFlowTest : public ScreenFlowFixture {
 protected:
  void ExpectMainMenu() {
    EXPECT_EQ(Manager().hudState, HudState::MainMenu);
    EXPECT_EQ(OpenScreens(), (Screens{"MainMenuWindow", "DiamondsCounterWindow"}));
    ExpectFieldCleared();
  }
  // The effects level on the mixer now, in dB.
  float SoundDb() {
    float db = 1;
    SoundManager::Instance()->soundMixer->audioMixer()->GetFloat("soundVolume", db);
    return db;
  }
  // In a match, pressing pause; the game is frozen from that moment on.
  void Pause() {
    Tap("InGameWindow/Button_Pause");
    ASSERT_EQ(Manager().hudState, HudState::Pause);
  }
};

// ---------------------------------------------------------------------------
// From the main menu to a result and home, for each mode.

struct RoundTrip {
  const char* name;
  GameType type;
  // The taps between the main menu's play button and the goal-count screen, with the state each leads to.
  std::vector<std::pair<std::string, HudState>> route;
  int goals;
  PlayerSide scorer;  // scores the deciding goal
  const char* result;
};
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class ScreenFlowRoundTrip : public ScreenFlowTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(ScreenFlowRoundTrip, MenusIntoAMatchThroughTheResultAndHome) {
  const RoundTrip& c = GetParam();
  Launch();
  ExpectMainMenu();

  TapTo("MainMenuWindow/Button_Play", HudState::ChooseMode);
  EXPECT_EQ(OpenScreens(), Screens{"ChoseModeWindow"});
  for (const auto& [button, state] : c.route) {
    TapTo(button, state);
    EXPECT_EQ(OpenScreens().size(), 1u) << "after " << button;
  }
  EXPECT_EQ(OpenScreens(), Screens{"NumberOfGoalsWindow"});
  EXPECT_EQ(Manager().gameType, c.type);

  const std::string goalsButton = "NumberOfGoalsWindow/Button_SetGoals_Start_" + std::to_string(c.goals);
  TapTo(goalsButton, HudState::Play);
  EXPECT_EQ(OpenScreens(), Screens{"InGameWindow"});
  EXPECT_EQ(Manager().countGoals, c.goals);
  ASSERT_TRUE(Field().puckScript);
  EXPECT_EQ(Field().ScorePlayerBottom(), 0);
  EXPECT_EQ(Field().ScorePlayerTop(), 0);

  // One goal short, then the goal that decides the match.
  const bool bottomWins = c.scorer == PlayerSide::Bottom;
  GoalAt(bottomWins ? c.goals - 1 : 0, bottomWins ? 0 : c.goals - 1, c.scorer);
  ASSERT_EQ(Manager().hudState, HudState::Finish);
  EXPECT_EQ(OpenScreens(), (Screens{c.result, "DiamondsCounterWindow"}));
  ExpectResultShows(c.type, bottomWins ? WinnerType::BottomPlayer : WinnerType::TopPlayer, bottomWins ? c.goals : 0,
                    bottomWins ? 0 : c.goals);

  // Home from a match with no banner date stored: the banner comes first. The
  // banner leaves the counter as the result had it (shown).
  Frames(kFadeFrames);
  TapTo(std::string(c.result) + "/Button_GoHome", HudState::VandraBanner);
  EXPECT_EQ(OpenScreens(), (Screens{"DiamondsCounterWindow", "VandraBannerWindow"}));
  EXPECT_TRUE(Prefs::HasKey(GameplayManager::LastDateShowBannerKey));
  TapTo("VandraBannerWindow/Button_Close", HudState::MainMenu);
  ExpectMainMenu();
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ScreenFlowRoundTrip,
    ::testing::Values(RoundTrip{"AgainstTheComputer",
                                GameType::PlayerVsAI,
                                {{"ChoseModeWindow/Button_Mode_Player_vs_AI", HudState::DifficultyAi},
                                 {"DifficultyWindow/Button_Hard_AI", HudState::NumberOfGoals}},
                                3,
                                PlayerSide::Bottom,
                                "FinishAIWindow"},
                      RoundTrip{"TwoPlayers",
                                GameType::PlayerVsPlayer,
                                {{"ChoseModeWindow/Button_Mode_Player_vs_Player", HudState::ChooseStickSkin},
                                 {"ChooseStickSkinWindow/Button_Next", HudState::NumberOfGoals}},
                                5,
                                PlayerSide::Top,
                                "FinishWindow"}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Every back button.

struct BackCase {
  const char* name;
  std::vector<std::pair<std::string, HudState>> route;  // taps from the main menu
  const char* back;
  HudState to;
  const char* screen;
};
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

class ScreenFlowBack : public ScreenFlowTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(ScreenFlowBack, LeadsToTheScreenBefore) {
  const BackCase& c = GetParam();
  Launch();
  for (const auto& [button, state] : c.route) TapTo(button, state);
  TapTo(c.back, c.to);
  Screens expected{c.screen};
  if (c.to == HudState::MainMenu) expected.push_back("DiamondsCounterWindow");
  EXPECT_EQ(OpenScreens(), expected);
}

const std::pair<std::string, HudState> kPlay{"MainMenuWindow/Button_Play", HudState::ChooseMode};
const std::pair<std::string, HudState> kVersusComputer{"ChoseModeWindow/Button_Mode_Player_vs_AI",
                                                       HudState::DifficultyAi};
const std::pair<std::string, HudState> kTwoPlayers{"ChoseModeWindow/Button_Mode_Player_vs_Player",
                                                   HudState::ChooseStickSkin};

INSTANTIATE_TEST_SUITE_P(
    Buttons, ScreenFlowBack,
    ::testing::Values(
        BackCase{"ModeToMainMenu", {kPlay}, "ChoseModeWindow/Button_GoMainMenu", HudState::MainMenu, "MainMenuWindow"},
        BackCase{"DifficultyToMode", {kPlay, kVersusComputer}, "DifficultyWindow/Button_GoBack", HudState::ChooseMode,
                 "ChoseModeWindow"},
        BackCase{"GoalsToDifficultyAgainstTheComputer",
                 {kPlay, kVersusComputer, {"DifficultyWindow/Button_Normal_AI", HudState::NumberOfGoals}},
                 "NumberOfGoalsWindow/Button_GoBack",
                 HudState::DifficultyAi,
                 "DifficultyWindow"},
        BackCase{"GoalsToModeInATwoPlayerGame",
                 {kPlay, kTwoPlayers, {"ChooseStickSkinWindow/Button_Next", HudState::NumberOfGoals}},
                 "NumberOfGoalsWindow/Button_GoBack",
                 HudState::ChooseMode,
                 "ChoseModeWindow"},
        BackCase{"StickChooserToMode", {kPlay, kTwoPlayers}, "ChooseStickSkinWindow/Button_Back", HudState::ChooseMode,
                 "ChoseModeWindow"}),
    [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The pause screen.

TEST_F(ScreenFlowTest, TheMainMenuTakesATapFromItsFirstVisibleFrame) {
  StartHost();
  engine::InstallGameServices(std::make_unique<engine::FakeGameServices>());
  LoadGameScene();
  Manager().m_DebugMode = false;
  // The menu opens and starts fading in; a tap lands as soon as a player can see it.
  MainMenuWindow& menu = *Manager().gameWindows.mainMenuWidow;
  auto* fade = menu.gameObject().GetComponent<engine::CanvasGroup>();
  ASSERT_NE(fade, nullptr);
  ASSERT_TRUE(RunUntil([&] { return menu.IsOpened(); }, 3));
  ASSERT_TRUE(RunUntil([&] { return fade->alpha > 0; }, 3));
  EXPECT_LT(fade->alpha, 0.5f) << "still fading in";
  TapTo("MainMenuWindow/Button_Play", HudState::ChooseMode);
}

TEST_F(ScreenFlowTest, EveryIconButtonOfTheMainMenuIsCaptionedBelowIt) {
  Launch();
  engine::SceneObject* menu = engine().FindObjectByPath("MainMenuWindow");
  ASSERT_NE(menu, nullptr);
  const std::vector<engine::TextLabel*> labels = menu->GetComponentsInChildren<engine::TextLabel>();
  int icons = 0;
  for (const engine::Button* button : menu->GetComponentsInChildren<engine::Button>()) {
    const engine::TextLabel* face = button->gameObject().GetComponentInChildren<engine::TextLabel>();
    // An icon button shows a symbol, not a word.
    if (!face || face->text.empty() ||
        std::any_of(face->text.begin(), face->text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) {
      continue;
    }
    ++icons;
    SCOPED_TRACE(button->gameObject().name);
    const engine::Rect b = button->gameObject().GetComponent<engine::UiRect>()->canvasRect();
    const bool captioned = std::any_of(labels.begin(), labels.end(), [&](const engine::TextLabel* label) {
      const engine::Rect r = label->gameObject().GetComponent<engine::UiRect>()->canvasRect();
      return label->text.size() >= 3 && std::abs(r.Center().x - b.Center().x) < 20 && r.y >= b.y + b.height - 40 &&
             r.y <= b.y + b.height + 40;
    });
    EXPECT_TRUE(captioned) << "an icon with no words under it";
  }
  EXPECT_GE(icons, 2);
}

TEST_F(ScreenFlowTest, PauseFreezesTheGameAndResumeGoesOnWhereItStopped) {
  Launch();
  PlayByTaps(GameType::PlayerVsAI, 5);
  GoalAt(0, 0, PlayerSide::Bottom);
  ASSERT_EQ(Manager().hudState, HudState::Play);
  ThrowPuck({1.0f, -1.5f}, {-2.0f, 0.5f});
  Frames(5);

  Pause();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(OpenScreens(), Screens{"PauseWindow"});
  PuckScript* puck = Field().puckScript.Get();
  const Vec2 puckAt = Position(Puck()), velocity = PuckBody().velocity();
  const Vec2 computerAt = Position(Top()), personAt = Position(Bottom());
  const double gameTime = engine::Time::time();
  ASSERT_GT(velocity.Magnitude(), 1.0f);

  Frames(60);
  EXPECT_EQ(Manager().hudState, HudState::Pause);
  EXPECT_EQ(engine::Time::time(), gameTime);
  EXPECT_EQ(Position(Puck()), puckAt);
  EXPECT_EQ(PuckBody().velocity(), velocity);
  EXPECT_EQ(Position(Top()), computerAt);
  EXPECT_EQ(Position(Bottom()), personAt);

  Tap("PauseWindow/Button_Resume");
  EXPECT_EQ(Manager().hudState, HudState::Play);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(OpenScreens(), Screens{"InGameWindow"});
  EXPECT_EQ(Field().puckScript.Get(), puck);
  EXPECT_EQ(Field().ScorePlayerBottom(), 1);
  EXPECT_EQ(Field().ScorePlayerTop(), 0);
  EXPECT_EQ(Manager().gameWindows.inGameWindow->scorePlayerBottomText->text, "1");
  // Play goes on from the frozen positions: at most the release frame's step
  // away, in the puck's own direction.
  const Vec2 moved = Position(Puck()) - puckAt;
  EXPECT_LE(moved.Magnitude(), velocity.Magnitude() * 2.5f * engine::Time::fixedDeltaTime());
  EXPECT_GE(moved.x * velocity.x + moved.y * velocity.y, 0.0f);
  EXPECT_LT((Position(Top()) - computerAt).Magnitude(), 0.2f);
  EXPECT_LT((Position(Bottom()) - personAt).Magnitude(), 0.2f);
  Frames(10);
  EXPECT_GT(engine::Time::time(), gameTime);
  EXPECT_GT((Position(Puck()) - puckAt).Magnitude(), moved.Magnitude());
}

TEST_F(ScreenFlowTest, RestartFromPauseStartsAFreshMatchToTheSameGoalCount) {
  Launch();
  PlayByTaps(GameType::PlayerVsPlayer, 5);
  GoalAt(0, 0, PlayerSide::Bottom);
  ThrowPuck({1.0f, -1.5f}, {-2.0f, 0.5f});
  Frames(3);
  Pause();
  Frames(kFadeFrames);

  TapTo("PauseWindow/Button_Restart", HudState::Play);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(OpenScreens(), Screens{"InGameWindow"});
  EXPECT_EQ(Field().ScorePlayerBottom(), 0);
  EXPECT_EQ(Field().ScorePlayerTop(), 0);
  EXPECT_EQ(Manager().gameWindows.inGameWindow->scorePlayerBottomText->text, "0");
  EXPECT_EQ(Manager().countGoals, 5);
  EXPECT_EQ(Manager().gameType, GameType::PlayerVsPlayer);
  EXPECT_EQ(Field().container->childCount(), 3u);  // one puck, two strikers
  // Four goals do not end it; the fifth does.
  GoalAt(3, 0, PlayerSide::Bottom);
  EXPECT_EQ(Manager().hudState, HudState::Play);
  GoalAt(4, 0, PlayerSide::Bottom);
  EXPECT_EQ(Manager().hudState, HudState::Finish);
  ExpectResultShows(GameType::PlayerVsPlayer, WinnerType::BottomPlayer, 5, 0);
}

TEST_F(ScreenFlowTest, HomeFromPauseRunsTheClockAgainAndShowsTheBannerOnlyWhenDue) {
  Launch();
  // No banner date stored yet: the banner is due.
  PlayByTaps(GameType::PlayerVsAI, 3);
  Pause();
  Frames(kFadeFrames);
  TapTo("PauseWindow/Button_GoHome", HudState::VandraBanner);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(OpenScreens(), Screens{"VandraBannerWindow"});
  ExpectFieldCleared();
  TapTo("VandraBannerWindow/Button_Close", HudState::MainMenu);
  ExpectMainMenu();

  // Shown a moment ago: straight to the main menu.
  PlayByTaps(GameType::PlayerVsAI, 3);
  Pause();
  Frames(kFadeFrames);
  TapTo("PauseWindow/Button_GoHome", HudState::MainMenu);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  ExpectMainMenu();
}

TEST_F(ScreenFlowTest, TheEffectsPlayAtTheMatchLevelAgainAfterResume) {
  constexpr float kMenuDb = 0, kGameDb = -2;  // assets/theme.json
  Launch();
  EXPECT_EQ(SoundDb(), kMenuDb);
  PlayByTaps(GameType::PlayerVsPlayer, 5);
  EXPECT_EQ(SoundDb(), kGameDb);
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("pause " + std::to_string(round));
    Pause();
    EXPECT_EQ(SoundDb(), kMenuDb);
    Frames(kFadeFrames);
    Tap("PauseWindow/Button_Resume");
    ASSERT_EQ(Manager().hudState, HudState::Play);
    EXPECT_EQ(SoundDb(), kGameDb);
    Frames(kFadeFrames);
  }
  // The goal pause is at the menu level and its end, a direct write of Play, at the match level.
  ScoreForBottom();
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Goal; }, 30));
  EXPECT_EQ(SoundDb(), kMenuDb);
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Play; }, kGoalFrames));
  EXPECT_EQ(SoundDb(), kGameDb);
}

TEST_F(ScreenFlowTest, TheMenuChoicesStartEmptyAndAreTheOnesMade) {
  Launch();
  EXPECT_EQ(Manager().gameType, GameType::None);
  EXPECT_EQ(Manager().difficulty, DifficultyAI::None);
  EXPECT_EQ(Manager().countGoals, 0);
  PlayByTaps(GameType::PlayerVsAI, 3, "Button_Hard_AI");
  EXPECT_EQ(Manager().gameType, GameType::PlayerVsAI);
  EXPECT_EQ(Manager().difficulty, DifficultyAI::Hard);
  EXPECT_EQ(Manager().countGoals, 3);
}

TEST_F(ScreenFlowTest, PauseButtonIsIgnoredDuringTheGoalPause) {
  Launch();
  PlayByTaps(GameType::PlayerVsPlayer, 5);
  ScoreForBottom();
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Goal; }, 30));
  const int clicks = Sounds().click;
  Tap("InGameWindow/Button_Pause");
  EXPECT_EQ(Manager().hudState, HudState::Goal);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(OpenScreens(), Screens{"InGameWindow"});
  EXPECT_EQ(Sounds().click, clicks);

  // The same tap once play goes on pauses.
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Play; }, kGoalFrames));
  Pause();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(Sounds().click, clicks + 1);
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
