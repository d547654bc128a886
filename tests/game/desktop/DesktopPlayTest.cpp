// The game at a desktop without a touch screen: menus, matches and the back
// convention by keys and game controllers, and the pause when the window is
// left - all as real SDL input (events on SDL's queue, virtual controllers).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/Time.h"
#include "engine/input/Controllers.h"
#include "engine/platform/DesktopGameServices.h"
#include "engine/platform/DesktopPurchaseService.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/AdManager.h"
#include "game/match/Player.h"
#include "tests/game/support/ScreenFlowFixture.h"
#include "tests/game/support/GameStore.h"
#include "tests/support/SdlInput.h"

namespace Quillon::Glidepuck::testing {
namespace {

using engine::Vec2;
using testsupport::PushKey;
using testsupport::PushMouseButton;
using testsupport::PushWheel;
using testsupport::PushWindowClose;
using testsupport::VirtualController;

class DesktopPlayTest : public ScreenFlowFixture {
 protected:
  // The desktop store, answering at once, with its purchase dialog.
  void BeforeScene() override {
    UseGameStore();
  }
  // A key pressed and let go, a frame each.
  void Key(SDL_Keycode key) {
    PushKey(key, true);
    Frames(1);
    PushKey(key, false);
    Frames(1);
  }
  // A key pressed; expects `next` and lets the new screen fade in.
  void KeyTo(SDL_Keycode key, HudState next) {
    Key(key);
    EXPECT_EQ(Manager().hudState, next) << "after " << SDL_GetKeyName(key);
    Frames(kFadeFrames);
  }
  void Hold(SDL_Keycode key, bool down) {
    if (held[key] == down) return;
    held[key] = down;
    PushKey(key, down);
  }
  void ReleaseAll() {
    for (auto& [key, down] : held) Hold(key, false);
  }

  // One side's player watching the table, keys only: gets behind a slow puck
  // in their half on the line to the other goal and drives through it, and
  // otherwise waits off to the side.
  void Steer(BasePlayer& striker, PlayerSide side, SDL_Keycode up, SDL_Keycode down, SDL_Keycode left,
             SDL_Keycode right) {
    const float towards = side == PlayerSide::Bottom ? 1.0f : -1.0f;
    int& charge = charging[side];
    Vec2 me = Position(striker), puck = Position(Puck());
    // Waiting off to one side (each their own), so shots have a way in.
    Vec2 target{1.9f * towards, -3.6f * towards};
    // A puck in this half that has come to rest (almost) is this player's to shoot;
    // a fast one they let go by. A puck on the centre line is everyone's.
    bool mine = puck.y * towards < 0.05f && PuckBody().velocity().Magnitude() < 2.5f;
    if (!mine) charge = 0;
    if (mine) {
      Vec2 goal{0.4f * towards, 6.0f * towards};
      Vec2 aim = (goal - puck).Normalized();
      Vec2 behind = puck - aim * (kPuckRadius + kStrikerRadius + 0.35f);
      behind.x = std::clamp(behind.x, -kHalfWidth + kStrikerRadius, kHalfWidth - kStrikerRadius);
      // Lined up behind the puck: drive through it for a moment; else get behind it,
      // going round it when it lies between.
      if (charge == 0 && Vec2::Distance(me, behind) < 0.45f) charge = 20;
      if (charge > 0) {
        --charge;
        target = puck + (puck - me).Normalized();
      } else {
        target = behind;
        if ((me.y - puck.y) * towards > -0.2f) target = {behind.x + (me.x < puck.x ? -0.9f : 0.9f), behind.y};
      }
    }
    Vec2 d = target - me;
    Hold(right, d.x > 0.08f);
    Hold(left, d.x < -0.08f);
    Hold(up, d.y > 0.08f);
    Hold(down, d.y < -0.08f);
  }

  // A controller button pressed and let go, a frame each.
  void Press(VirtualController& pad, SDL_GameControllerButton button) {
    pad.Button(button, true);
    Frames(1);
    pad.Button(button, false);
    Frames(1);
  }
  // A left click at the centre of `path`, as the window's mouse sends it.
  void Click(const std::string& path) {
    engine::SceneObject* target = engine().FindObjectByPath(path);
    ASSERT_NE(target, nullptr) << path;
    // The headless picture is 540 x 960: half the canvas.
    const Vec2 at = target->GetComponent<engine::UiRect>()->center() * 0.5f;
    PushMouseButton(at.x, at.y, true);
    Frames(1);
    PushMouseButton(at.x, at.y, false);
    Frames(1);
  }
  bool Asking() { return Manager().gameWindows.quitQuestionWindow->IsOpened(); }

  std::map<PlayerSide, int> charging;  // frames of driving through the puck left
  std::map<SDL_Keycode, bool> held;
};

TEST_F(DesktopPlayTest, FromTheMainMenuIntoAMatchByKeysOnly) {
  Launch();
  KeyTo(SDLK_RETURN, HudState::ChooseMode);  // the focus starts on PLAY
  Key(SDLK_DOWN);                             // two players -> against the computer
  KeyTo(SDLK_RETURN, HudState::DifficultyAi);
  Key(SDLK_DOWN);  // easy -> normal
  Key(SDLK_DOWN);  // normal -> hard
  KeyTo(SDLK_KP_ENTER, HudState::NumberOfGoals);
  EXPECT_EQ(Manager().difficulty, DifficultyAI::Hard);
  Key(SDLK_RIGHT);  // 3 -> 5
  KeyTo(SDLK_SPACE, HudState::Play);
  EXPECT_EQ(Manager().countGoals, 5);
  EXPECT_EQ(Manager().gameType, GameType::PlayerVsAI);
  EXPECT_TRUE(Field().puckScript) << "a match is on the table";
}

TEST_F(DesktopPlayTest, EscOnEveryScreenDoesWhatItsBackButtonDoes) {
  Launch();
  // Menus: each Esc takes the screen's back button.
  KeyTo(SDLK_RETURN, HudState::ChooseMode);
  KeyTo(SDLK_ESCAPE, HudState::MainMenu);
  KeyTo(SDLK_RETURN, HudState::ChooseMode);
  Key(SDLK_DOWN);
  KeyTo(SDLK_RETURN, HudState::DifficultyAi);
  KeyTo(SDLK_ESCAPE, HudState::ChooseMode);
  Key(SDLK_DOWN);
  KeyTo(SDLK_RETURN, HudState::DifficultyAi);
  KeyTo(SDLK_RETURN, HudState::NumberOfGoals);
  KeyTo(SDLK_ESCAPE, HudState::DifficultyAi);  // against the computer, back goes to the difficulty
  KeyTo(SDLK_ESCAPE, HudState::ChooseMode);
  KeyTo(SDLK_RETURN, HudState::ChooseStickSkin);  // two players
  KeyTo(SDLK_ESCAPE, HudState::ChooseMode);
  KeyTo(SDLK_RETURN, HudState::ChooseStickSkin);
  KeyTo(SDLK_RETURN, HudState::NumberOfGoals);  // the stick chooser's focus starts on Next
  KeyTo(SDLK_ESCAPE, HudState::ChooseMode);  // in a two-player game, back skips the stick chooser
  KeyTo(SDLK_ESCAPE, HudState::MainMenu);
  auto shown = [&](const char* path) { return engine().FindObjectByPath(path) != nullptr; };
  Tap("MainMenuWindow/Button_Shop");
  Frames(kFadeFrames);
  Tap("ShopWindow/Button_Purchase_crystal_pack1");
  Frames(2);
  ASSERT_TRUE(shown("PurchaseDialog/Button_Cancel"));
  Key(SDLK_ESCAPE);
  EXPECT_FALSE(shown("PurchaseDialog/Button_Cancel")) << "Esc cancels the purchase dialog";
  EXPECT_EQ(Manager().hudState, HudState::Shop) << "and only the dialog";
  KeyTo(SDLK_ESCAPE, HudState::MainMenu);
  Tap("MainMenuWindow/Button_Customization");
  Frames(kFadeFrames);
  Tap("StickCell_3/Button_Buy");  // dearer than the balance: the offer of diamonds
  Frames(kFadeFrames);
  ASSERT_TRUE(Manager().gameWindows.notEnoughDiamondsWindow->IsOpened());
  Key(SDLK_ESCAPE);
  EXPECT_FALSE(Manager().gameWindows.notEnoughDiamondsWindow->IsOpened()) << "Esc closes the offer";
  EXPECT_EQ(Manager().hudState, HudState::Customization) << "back to the store";
  Frames(kFadeFrames);
  KeyTo(SDLK_ESCAPE, HudState::MainMenu);

  // In a match: Esc pauses, and on the pause screen resumes the match where it stood.
  PlayByTaps(GameType::PlayerVsPlayer, 3);
  Vec2 puckBefore = Position(Puck());
  KeyTo(SDLK_ESCAPE, HudState::Pause);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  KeyTo(SDLK_ESCAPE, HudState::Play);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(Position(Puck()), puckBefore);
  EXPECT_EQ(OpenScreens(), (std::vector<std::string>{"InGameWindow"}));

  // During the goal pause Esc does nothing, as the pause button does nothing.
  ScoreForBottom();
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Goal; }, 30));
  Key(SDLK_ESCAPE);
  EXPECT_EQ(Manager().hudState, HudState::Goal);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Play; }, kGoalFrames));

  // The result screen: Esc is home, and home is where the banner waits the first time.
  GoalAt(2, 0, PlayerSide::Bottom);
  ASSERT_EQ(Manager().hudState, HudState::Finish);
  Frames(kFadeFrames);
  KeyTo(SDLK_ESCAPE, HudState::VandraBanner);
  KeyTo(SDLK_ESCAPE, HudState::MainMenu);  // the banner's back is its close button

  // The main menu's back is the way out of the game: asked first (Esc there
  // is Stay), then past the exit's advert, which Esc skips once it may be skipped.
  Key(SDLK_ESCAPE);
  EXPECT_EQ(OpenScreens(), (std::vector<std::string>{"MainMenuWindow", "DiamondsCounterWindow", "QuitQuestionWindow"}));
  Frames(kFadeFrames);
  Key(SDLK_ESCAPE);
  EXPECT_EQ(OpenScreens(), (std::vector<std::string>{"MainMenuWindow", "DiamondsCounterWindow"}));
  EXPECT_FALSE(Quillon::Ads::AdManager::Instance()->adBeforeExitShowed) << "Stay leaves nothing behind";
  Frames(kFadeFrames);
  Key(SDLK_ESCAPE);
  Frames(kFadeFrames);
  Key(SDLK_RETURN);  // Quit has the focus
  ASSERT_FALSE(engine().quitRequested()) << "the advert shows first";
  EXPECT_TRUE(Quillon::Ads::AdManager::Instance()->adBeforeExitShowed);
  EXPECT_TRUE(RunUntil(
      [&] {
        Key(SDLK_ESCAPE);
        return engine().quitRequested();
      },
      60 * 30));
}

TEST_F(DesktopPlayTest, TheWayOutAsksFirstAndIsAnsweredByKeysMouseAndController) {
  Launch();
  VirtualController pad;
  Frames(2);
  // B on the main menu asks; B again is Stay.
  Press(pad, SDL_CONTROLLER_BUTTON_B);
  ASSERT_TRUE(Asking());
  EXPECT_FALSE(Ads().showing());
  Frames(kFadeFrames);
  Press(pad, SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(Asking());
  Frames(kFadeFrames);
  // The window's close button asks too; a click on Stay keeps the game.
  PushWindowClose();
  Frames(1);
  ASSERT_TRUE(Asking());
  EXPECT_FALSE(engine().quitRequested());
  Frames(kFadeFrames);
  Click("QuitQuestionWindow/Button_Stay");
  EXPECT_FALSE(Asking());
  EXPECT_FALSE(engine().quitRequested());
  EXPECT_EQ(Manager().hudState, HudState::MainMenu);
  Frames(kFadeFrames);
  // A click on the Exit button asks; A takes Quit, which has the focus: the exit's advert.
  Frames(60);  // the network's first advert is ready
  Click("MainMenuWindow/Button_ExitGame");
  ASSERT_TRUE(Asking());
  Frames(kFadeFrames);
  Press(pad, SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(Asking());
  EXPECT_TRUE(Ads().showing()) << "Quit leaves through the exit's advert";
  EXPECT_FALSE(engine().quitRequested());
  // Closing the window while that advert shows means it: the game ends at once.
  PushWindowClose();
  Frames(1);
  EXPECT_TRUE(engine().quitRequested());
}

TEST_F(DesktopPlayTest, TheCloseButtonInAMatchHoldsTheGameWhileItAsks) {
  Launch();
  PlayByTaps(GameType::PlayerVsAI, 3);
  ThrowPuck({0.5f, 1.0f}, {3, 2});
  Frames(5);
  PushWindowClose();
  Frames(1);
  ASSERT_TRUE(Asking());
  const Vec2 puck = Position(Puck());
  const double time = engine::Time::time();
  Frames(60);
  EXPECT_EQ(Position(Puck()), puck) << "the match stands still under the question";
  EXPECT_EQ(engine::Time::time(), time);
  Key(SDLK_ESCAPE);  // Stay
  EXPECT_FALSE(Asking());
  Frames(10);
  EXPECT_NE(Position(Puck()), puck) << "and goes on after Stay";
  EXPECT_EQ(Manager().hudState, HudState::Play);
  // A second close while it asks ends the game at once.
  PushWindowClose();
  Frames(1);
  ASSERT_TRUE(Asking());
  PushWindowClose();
  Frames(1);
  EXPECT_TRUE(engine().quitRequested());
}

TEST_F(DesktopPlayTest, EscAndBCloseTheAchievementList) {
  Launch();
  engine::InstallGameServices(std::make_unique<engine::DesktopGameServices>(engine::DesktopGameServices::Options{}));
  services = nullptr;
  engine::GameServices().Initialize({});
  engine::GameServices().Activate();
  engine::GameServices().SignIn([](bool) {});
  VirtualController pad;
  Frames(2);
  auto listShown = [&] { return engine().FindObjectByPath("GameServicesOverlay/Panel/Button_Close") != nullptr; };
  Tap("MainMenuWindow/Button_ShowAchievements");
  Frames(kFadeFrames);
  ASSERT_TRUE(listShown());
  Key(SDLK_ESCAPE);
  Frames(2);
  EXPECT_FALSE(listShown()) << "Esc closes the achievement list";
  EXPECT_FALSE(Asking()) << "and only the list";
  Tap("MainMenuWindow/Button_ShowAchievements");
  Frames(kFadeFrames);
  ASSERT_TRUE(listShown());
  Press(pad, SDL_CONTROLLER_BUTTON_B);
  Frames(2);
  EXPECT_FALSE(listShown()) << "B closes it too";
  EXPECT_EQ(Manager().hudState, HudState::MainMenu);
}

TEST_F(DesktopPlayTest, TheWheelAndATouchpadScrollTheSkinLists) {
  Launch();
  TapTo("MainMenuWindow/Button_Customization", HudState::Customization);
  Tap("Tab_Stick");
  Frames(kFadeFrames);
  engine::ScrollView* list = nullptr;
  for (engine::ScrollView* view : engine().FindAll<engine::ScrollView>()) {
    if (view->isActiveAndEnabled()) list = view;
  }
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->MaxOffset(), 300) << "the stick page is taller than its window";
  // The headless picture is half the canvas.
  const Vec2 over = list->viewport->center() * 0.5f;
  const float step = list->wheelStep;

  PushWheel(over.x, over.y, -1);  // towards the player: down the list
  Frames(1);
  EXPECT_FLOAT_EQ(list->ScrollOffset(), step);
  PushWheel(over.x, over.y, -0.25f);  // a touchpad's two-finger scroll comes in fractions
  Frames(1);
  EXPECT_FLOAT_EQ(list->ScrollOffset(), 1.25f * step);
  PushWheel(over.x, over.y, 40);  // far up: stops at the top
  Frames(1);
  EXPECT_FLOAT_EQ(list->ScrollOffset(), 0);
  PushWheel(over.x, over.y, -40);
  Frames(1);
  EXPECT_FLOAT_EQ(list->ScrollOffset(), list->MaxOffset());
  // Over the title, away from the list, the wheel scrolls nothing.
  PushWheel(270, 60, 2);
  Frames(1);
  EXPECT_FLOAT_EQ(list->ScrollOffset(), list->MaxOffset());
}

TEST_F(DesktopPlayTest, EscOnTheContinueOfferDeclinesIt) {
  Launch();
  PlayByTaps(GameType::PlayerVsAI, 3);
  GoalAt(2, 2, PlayerSide::Top);
  ASSERT_EQ(Manager().hudState, HudState::Continue);
  Frames(kFadeFrames);
  Key(SDLK_ESCAPE);
  EXPECT_EQ(Manager().hudState, HudState::Finish);
  EXPECT_TRUE(Manager().gameWindows.finishAiWindow->IsOpened()) << "the computer's win is the result";
}

TEST_F(DesktopPlayTest, ATwoPlayerMatchPlayedToTheEndByKeysOnly) {
  Launch();
  PlayByTaps(GameType::PlayerVsPlayer, 3);
  int goals = 0, bottom = 0, top = 0;
  HudState last = Manager().hudState;
  for (int frame = 0; frame < 60 * 240 && Manager().hudState != HudState::Finish; ++frame) {
    if (Manager().hudState == HudState::Play && Field().puckScript) {
      Steer(Bottom(), PlayerSide::Bottom, SDLK_w, SDLK_s, SDLK_a, SDLK_d);
      Steer(Top(), PlayerSide::Top, SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT);
    } else {
      ReleaseAll();
    }
    Frames(1);
    if (Manager().hudState == HudState::Goal && last != HudState::Goal) ++goals;
    last = Manager().hudState;
    if (last != HudState::Finish) {  // the result screen clears the table
      bottom = Field().ScorePlayerBottom();
      top = Field().ScorePlayerTop();
    }
  }
  ReleaseAll();
  ASSERT_EQ(Manager().hudState, HudState::Finish) << "after " << goals << " goals";
  EXPECT_EQ(std::max(bottom, top), 3);
  EXPECT_EQ(bottom + top, goals);
  ExpectResultShows(GameType::PlayerVsPlayer, bottom > top ? WinnerType::BottomPlayer : WinnerType::TopPlayer, bottom,
                    top);
}

TEST_F(DesktopPlayTest, KeysAndSticksMoveTheStrikerAtTheGlideSpeedInsideItsHalf) {
  StartMatch(GameType::PlayerVsPlayer);
  Frames(5);
  // Half a stick is half the speed; a key the whole.
  VirtualController first, second;
  Frames(1);
  Vec2 bottomStart = Position(Bottom()), topStart = Position(Top());
  first.Axis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);  // the bottom striker to the right at full speed
  second.Axis(SDL_CONTROLLER_AXIS_LEFTX, -0.5f);  // the top one to the left at about half
  Frames(6);  // 0.1 s
  float bottomMoved = Position(Bottom()).x - bottomStart.x;
  float topMoved = topStart.x - Position(Top()).x;
  EXPECT_NEAR(bottomMoved, Player::kGlideSpeed * 0.1f, 0.45f);
  EXPECT_NEAR(topMoved / bottomMoved, (0.5f - engine::Controllers::kDeadZone) / (1 - engine::Controllers::kDeadZone),
              0.12f);
  first.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  second.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);

  // Up the arrow for a second: the top striker stops at the table's top edge,
  // and W stops the bottom one one striker radius short of the centre line.
  PushKey(SDLK_UP, true);
  PushKey(SDLK_w, true);
  Frames(60);
  PushKey(SDLK_UP, false);
  PushKey(SDLK_w, false);
  Frames(2);
  EXPECT_NEAR(Position(Bottom()).y, -kStrikerRadius, 0.05f);
  EXPECT_GT(Position(Top()).y, 4.0f);

  // A finger on the bottom half takes over from the keys while it is down.
  Down(3, {-1.5f, -2.5f});
  PushKey(SDLK_d, true);
  Frames(40);
  EXPECT_NEAR(Position(Bottom()).x, -1.5f, 0.25f) << "the finger steers";
  Up(3, {-1.5f, -2.5f});
  Frames(10);
  EXPECT_GT(Position(Bottom()).x, -1.0f) << "the keys steer again once it lifts";
  PushKey(SDLK_d, false);
}

TEST_F(DesktopPlayTest, AgainstTheComputerThePersonsStrikerTakesEitherKeys) {
  StartMatch(GameType::PlayerVsAI);
  Frames(5);
  Vec2 start = Position(Bottom());
  PushKey(SDLK_LEFT, true);
  Frames(6);
  PushKey(SDLK_LEFT, false);
  Frames(1);
  EXPECT_LT(Position(Bottom()).x, start.x - 1.0f);
}

TEST_F(DesktopPlayTest, LosingTheFocusInAMatchOpensThePauseScreen) {
  Launch();
  PlayByTaps(GameType::PlayerVsAI, 5);
  ThrowPuck({0, 1}, {2, 3});
  Frames(10);
  testsupport::PushFocus(false);
  Frames(1);
  EXPECT_EQ(Manager().hudState, HudState::Pause);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Vec2 puck = Position(Puck());
  Frames(120);
  EXPECT_EQ(Position(Puck()), puck) << "nothing moves while the player is away";

  testsupport::PushFocus(true);
  Frames(kFadeFrames);
  EXPECT_EQ(Manager().hudState, HudState::Pause) << "back again, the pause screen waits for the player";
  EXPECT_EQ(OpenScreens(), (std::vector<std::string>{"PauseWindow"}));
  KeyTo(SDLK_RETURN, HudState::Play);  // the focus starts on Resume
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  // Left during the goal pause: the pause screen opens as soon as play resumes.
  ScoreForBottom();
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Goal; }, 30));
  testsupport::PushFocus(false);
  Frames(1);
  EXPECT_EQ(Manager().hudState, HudState::Goal);
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Pause; }, kGoalFrames));
  EXPECT_EQ(Manager().prevHudState, HudState::Play);
}

TEST_F(DesktopPlayTest, AControllerPulledOutMidMatchLeavesTheStrikerStillAndTheGameRunning) {
  StartMatch(GameType::PlayerVsPlayer);
  auto pad = std::make_unique<VirtualController>();
  Frames(2);
  pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, -1.0f);
  Frames(4);
  ASSERT_LT(Position(Bottom()).x, -0.5f) << "the stick steers the bottom striker";
  pad.reset();  // pulled out with the stick still pushed
  Frames(2);
  Vec2 still = Position(Bottom());
  double time = engine::Time::time();
  Frames(60);
  EXPECT_EQ(Position(Bottom()), still);
  EXPECT_EQ(Manager().hudState, HudState::Play);
  EXPECT_GT(engine::Time::time(), time + 0.9);
  EXPECT_EQ(engine::Controllers::ConnectedCount(), 0);
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
