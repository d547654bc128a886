// ScreenFlowFixture: the game as a person meets it - launched to the main
// menu and driven by taps on the screens' real buttons, found by object path
// ("NumberOfGoalsWindow/Button_SetGoals_Start_5"). A fake game-services
// client records which achievements were reported, by index into the
// designer's table.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/FakeGameServices.h"
#include "engine/platform/GameServices.h"
#include "game/services/AchievmentManager.h"
#include "tests/game/support/MatchPlayFixture.h"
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
#include "game/screens/QuitQuestionWindow.h"
#include "game/screens/ShopWindow.h"
#include "game/screens/VandraBannerWindow.h"
#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck::testing {

// Indices of the achievement table, as the rules unlock them.
enum Achievement : int {
  kWinEasy = 0,
  kWinNormal = 1,
  kWinHard = 2,
  kNoGoalsConceded = 3,
  kThreeInARow = 4,
  kTwoPlayers = 5,
  kThirtyGoals = 6,
  kHundredGoals = 7,
  kThousandGoals = 8,
};

class ScreenFlowFixture : public MatchPlayFixture {
 protected:
  // A screen fades in over 0.22 s of unscaled time (its buttons take taps from its first visible frame).
  static constexpr int kFadeFrames = 20;
  // From the goal to the end of the goal pause (glow and banner, 2 s), with room.
  static constexpr int kGoalFrames = 200;

  // Starts the game as on a phone: the main menu, faded in. The fake client
  // belongs to the run and goes with the host.
  void Launch() {
    StartHost();
    BeforeScene();
    auto fake = std::make_unique<engine::FakeGameServices>();
    services = fake.get();
    engine::InstallGameServices(std::move(fake));
    LoadGameScene();
    Manager().m_DebugMode = false;
    Frames(1 + kFadeFrames);
  }
  void TearDown() override {
    MatchPlayFixture::TearDown();
    services = nullptr;
  }
  // Runs once the run's engine context exists and before the game scene loads:
  // the place to install a stand-in service of the run.
  virtual void BeforeScene() {}

  // Presses and releases at the centre of the first active object whose path
  // ends with `path`, as the play script's `tap` does.
  void Tap(const std::string& path) {
    engine::SceneObject* target = engine().FindObjectByPath(path);
    ASSERT_NE(target, nullptr) << "no active object's path ends with " << path;
    auto* rect = target->GetComponent<engine::UiRect>();
    ASSERT_NE(rect, nullptr) << path << " is not on the interface";
    TapCanvas(rect->center());
  }
  // Taps `path`, expects `next` to be the state then and lets the new screen fade in.
  void TapTo(const std::string& path, HudState next) {
    Tap(path);
    EXPECT_EQ(Manager().hudState, next) << "after tapping " << path;
    Frames(kFadeFrames);
  }
  // From the main menu through the menus into a match; `difficultyButton`
  // against the computer (e.g. "Button_Hard_AI"), the stick chooser in a
  // two-player game.
  void PlayByTaps(GameType type, int goals, const std::string& difficultyButton = "Button_Easy_AI") {
    TapTo("MainMenuWindow/Button_Play", HudState::ChooseMode);
    if (type == GameType::PlayerVsAI) {
      TapTo("ChoseModeWindow/Button_Mode_Player_vs_AI", HudState::DifficultyAi);
      TapTo("DifficultyWindow/" + difficultyButton, HudState::NumberOfGoals);
    } else {
      TapTo("ChoseModeWindow/Button_Mode_Player_vs_Player", HudState::ChooseStickSkin);
      TapTo("ChooseStickSkinWindow/Button_Next", HudState::NumberOfGoals);
    }
    TapTo("NumberOfGoalsWindow/Button_SetGoals_Start_" + std::to_string(goals), HudState::Play);
  }

  // A puck past the computer's (or top player's) striker into the top goal: a goal for the bottom.
  void ScoreForBottom() { ThrowPuck({0.6f, 4.4f}, {0, 8}); }
  // A puck past the bottom striker at its spawn into the bottom goal: a goal for the top.
  void ScoreForTop() { ThrowPuck({-0.6f, -4.4f}, {0, -8}); }
  // At `bottom` : `top`, one more goal by `scorer`; returns once the goal pause is over.
  void GoalAt(int bottom, int top, PlayerSide scorer) {
    Field().SetScorePlayerBottom(bottom);
    Field().SetScorePlayerTop(top);
    if (scorer == PlayerSide::Bottom) {
      ScoreForBottom();
    } else {
      ScoreForTop();
    }
    ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Goal; }, 30)) << "no goal";
    ASSERT_TRUE(RunUntil([&] { return Manager().hudState != HudState::Goal; }, kGoalFrames));
  }

  // Names of the screens that are open now, in the order of GameWindows.
  std::vector<std::string> OpenScreens() {
    const GameWindows& w = Manager().gameWindows;
    const WindowPopup* all[] = {w.mainMenuWidow.Get(),       w.chooseModeWindow.Get(),     w.difficultyWindow.Get(),
                                w.numberOfGoalsWindow.Get(), w.inGameWindow.Get(),         w.pauseWindow.Get(),
                                w.finishWindow.Get(),        w.finishAiWindow.Get(),       w.customizationWindow.Get(),
                                w.chooseStickSkinWindow.Get(), w.continueWindow.Get(),     w.shopWindow.Get(),
                                w.dailyBonusWindow.Get(),    w.notEnoughDiamondsWindow.Get(),
                                w.diamondsCounterWindow.Get(), w.VandraBannerWindow.Get(), w.quitQuestionWindow.Get()};
    std::vector<std::string> open;
    for (const WindowPopup* screen : all) {
      if (screen && screen->IsOpened()) open.push_back(screen->gameObject().name);
    }
    return open;
  }

  // Indices into the achievement table of every report so far, in order
  // (-1 for an identifier the table does not hold).
  std::vector<int> Reported() const {
    std::vector<int> indices;
    const auto& table = AchievmentManager::Instance()->achievements;
    for (const auto& call : services->CallsOf(engine::FakeGameServices::Call::Kind::ReportProgress)) {
      int index = -1;
      for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].googleId == call.id) index = static_cast<int>(i);
      }
      indices.push_back(index);
    }
    return indices;
  }
  int ReportsOf(int index) const {
    int n = 0;
    for (int i : Reported()) n += i == index;
    return n;
  }

  engine::FakeGameServices* services = nullptr;
};

}  // namespace Quillon::Glidepuck::testing
