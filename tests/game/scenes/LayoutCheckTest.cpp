// Every screen of the game, in each state it has, laid out as a person sees
// it: text inside its rect and its card, buttons big enough and apart,
// nothing off the canvas, screens over one another keeping their texts apart
// (see LayoutCheck). Each case reaches its screen through the game's own
// buttons and rules and lets it settle before looking.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DesktopGameServices.h"
#include "engine/platform/DesktopPurchaseService.h"
#include "tests/game/support/GameStore.h"
#include "game/economy/DiamondManager.h"
#include "game/foundation/PrefsX.h"
#include "game/foundation/Vars.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/WindowPopup.h"
#include "tests/game/scenes/LayoutCheck.h"
#include "tests/game/support/ScreenFlowFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

class LayoutCheckTest : public ScreenFlowFixture {
 protected:
  // The game launched as on a phone, through the loading screen, with the
  // desktop's own game services, which show the achievement list.
  void Launch() {
    StartHost();
    // The desktop store, answering at once, and its purchase dialog.
    UseGameStore();
    engine::DesktopGameServices::Options services;
    services.catalog = GameServiceCatalog(*LoadGameDesign());
    engine::InstallGameServices(std::make_unique<engine::DesktopGameServices>(services));
    RegisterGameScenes(engine());
    engine().LoadSceneNow(kBootSceneIndex);
    Frames(2);
    if (checkLoading) Check("the loading screen");
    ASSERT_TRUE(RunUntil([&] { return engine().activeScene().name() == "Game"; }, 600));
    Manager().m_DebugMode = false;
    Frames(1 + kFadeFrames);
  }
  bool checkLoading = false;
  // Lets the screens settle, then checks them.
  void ExpectTidy(const std::string& what) {
    Frames(kFadeFrames + 10);
    Check(what);
  }
  // Runs the check and prints every finding under the case's name.
  void Check(const std::string& what) {
    const std::vector<std::string> findings = LayoutCheck::Run(engine());
    std::string all;
    for (const std::string& f : findings) all += "\n  " + f;
    EXPECT_TRUE(findings.empty()) << what << ":" << all;
  }
  // The daily bonus offered on a first launch, taken.
  void TakeBonus() {
    const WindowPopup* bonus = Manager().gameWindows.dailyBonusWindow.Get();
    ASSERT_TRUE(bonus && bonus->IsOpened()) << "a first launch offers the daily bonus";
    Tap("DailyBonusWindow/Button_GetBonus");
    Frames(kFadeFrames + 60);
  }
  // A match against the computer on Easy to 3, ended by `scorer` at `bottom` : `top`.
  void EndAgainstComputer(int bottom, int top, PlayerSide scorer, int32_t reward = 50) {
    Manager().aiRewardAsset.easyReward = reward;
    PlayByTaps(GameType::PlayerVsAI, 3);
    GoalAt(bottom, top, scorer);
  }
};

TEST_F(LayoutCheckTest, TheMenusAndTheirOverlays) {
  Launch();
  ExpectTidy("the daily bonus over the main menu on a first launch");
  Tap("DailyBonusWindow/Button_GetBonus");
  Frames(20);
  {
    // The reward in the air crosses whatever lies on its way; the panel it leaves must look whole.
    engine::SceneObject* flying = engine().FindObjectByPath("Effects/FlyingReward(Clone)");
    ASSERT_NE(flying, nullptr);
    flying->SetActive(false);
    Check("the daily bonus collected, its reward on the way to the counter");
    flying->SetActive(true);
  }
  Frames(kFadeFrames + 60);
  ExpectTidy("the main menu");
  Tap("MainMenuWindow/Button_ShowAchievements");
  ExpectTidy("the achievement list");
  Tap("GameServicesOverlay/Panel/Button_Close");
  Frames(kFadeFrames);
  TapTo("MainMenuWindow/Button_Shop", HudState::Shop);
  ExpectTidy("the shop");
  Tap("ShopWindow/Button_Purchase_crystal_pack2");
  ASSERT_NE(engine().FindObjectByPath("PurchaseDialog/Button_Buy"), nullptr);
  ExpectTidy("the store's purchase dialog over the shop");
  Tap("PurchaseDialog/Button_Cancel");
  Frames(kFadeFrames);
  TapTo("ShopWindow/Button_Back", HudState::MainMenu);
  TapTo("MainMenuWindow/Button_Play", HudState::ChooseMode);
  ExpectTidy("the mode screen");
  TapTo("ChoseModeWindow/Button_Mode_Player_vs_Player", HudState::ChooseStickSkin);
  ExpectTidy("the stick chooser");
  TapTo("ChooseStickSkinWindow/Button_Next", HudState::NumberOfGoals);
  ExpectTidy("the goal count screen");
}

TEST_F(LayoutCheckTest, EveryScreensTitleAndTheAchievementListsHeadingShareOneFace) {
  Launch();
  std::vector<engine::TextLabel*> titles;
  const engine::Scene& scene = engine().activeScene();
  for (size_t i = 0; i < scene.rootCount(); ++i) {
    for (WindowPopup* screen : scene.root(i)->GetComponentsInChildren<WindowPopup>(true)) {
      for (engine::TextLabel* label : screen->gameObject().GetComponentsInChildren<engine::TextLabel>(true)) {
        if (label->gameObject().name == "Title" && label->gameObject().parent() == &screen->gameObject()) {
          titles.push_back(label);
        }
      }
    }
  }
  ASSERT_GE(titles.size(), 8u);
  TakeBonus();
  Tap("MainMenuWindow/Button_ShowAchievements");
  engine::SceneObject* heading = engine().FindObjectByPath("GameServicesOverlay/Panel/Heading");
  ASSERT_NE(heading, nullptr);
  titles.push_back(heading->GetComponent<engine::TextLabel>());
  for (const engine::TextLabel* title : titles) {
    EXPECT_EQ(title->face, titles.front()->face) << title->gameObject().Path() << " \"" << title->text << "\"";
  }
}

TEST_F(LayoutCheckTest, TheLoadingScreenAndALaterLaunchWithTheStoreLinksAndTheWayOut) {
  checkLoading = true;
  // After five launches the main menu shows its store links.
  beforeScene = [] { Quillon::Utils::PrefsX::SetInt(Vars::COUNT_STARTING_APP, 5); };
  Launch();
  TakeBonus();
  ASSERT_NE(engine().FindObjectByPath("MainMenuWindow/Button_RateUs"), nullptr);
  ExpectTidy("the main menu with its store links");
  // The way out asks first, then shows an advert.
  Frames(60);
  Tap("MainMenuWindow/Button_ExitGame");
  ExpectTidy("the quit question over the main menu");
  Tap("QuitQuestionWindow/Button_Quit");
  ASSERT_TRUE(Ads().showing());
  ExpectTidy("the advert on the way out");
}

TEST_F(LayoutCheckTest, TheDifficultyScreenWithSmallAndLargeRewards) {
  for (int32_t reward : {5, 99999}) {
    host.reset();
    Launch();
    TakeBonus();
    Manager().aiRewardAsset.easyReward = reward;
    Manager().aiRewardAsset.normalReward = reward;
    Manager().aiRewardAsset.hardReward = reward;
    TapTo("MainMenuWindow/Button_Play", HudState::ChooseMode);
    TapTo("ChoseModeWindow/Button_Mode_Player_vs_AI", HudState::DifficultyAi);
    ExpectTidy("the difficulty screen paying " + std::to_string(reward));
  }
}

TEST_F(LayoutCheckTest, TheSkinStoreWithLockedAndOwnedCellsOnEveryPage) {
  Launch();
  TakeBonus();
  TapTo("MainMenuWindow/Button_Customization", HudState::Customization);
  for (const char* tab : {"Tab_Stick", "Tab_Puck", "Tab_Background"}) {
    Tap(tab);
    ExpectTidy(std::string("the skin store on ") + tab);
  }
  Tap("StickCell_3/Button_Buy");  // more than the balance
  ExpectTidy("the offer of diamonds over the store");
  TapTo("NotEnoughDiamondsWindow/Button_Close", HudState::Customization);
  // Bought, not in use: the cell offers to select it.
  DiamondManager::Instance()->AddDiamonds(99999);
  Tap("Tab_Stick");
  Tap("StickCell_1/Button_Buy");
  Tap("StickCell_2/Button_Buy");
  Tap("StickCell_1/Button_Select");
  ASSERT_NE(engine().FindObjectByPath("StickCell_2/Button_Select"), nullptr) << "the second stick should be owned";
  ExpectTidy("the skin store with sticks bought, one in use, one to select, and 99 999 diamonds");
}

TEST_F(LayoutCheckTest, TheFirstMatchHintInBothHalvesOfATwoPlayerMatch) {
  Launch();
  TakeBonus();
  PlayByTaps(GameType::PlayerVsPlayer, 3);
  ASSERT_NE(engine().FindObjectByPath("InGameWindow/HintBottom/Card"), nullptr);
  ASSERT_NE(engine().FindObjectByPath("InGameWindow/HintTop/Card"), nullptr);
  ExpectTidy("the first-match hint in both halves");
}

TEST_F(LayoutCheckTest, TheMatchItsPauseAndItsGoal) {
  Launch();
  TakeBonus();
  PlayByTaps(GameType::PlayerVsAI, 5);
  Field().SetScorePlayerBottom(3);
  Field().SetScorePlayerTop(4);
  ASSERT_NE(engine().FindObjectByPath("InGameWindow/HintBottom/Card"), nullptr) << "a first match shows the hint";
  ExpectTidy("a first match with its hint");
  TapTo("InGameWindow/Button_Pause", HudState::Pause);
  ExpectTidy("the pause screen");
  TapTo("PauseWindow/Button_Resume", HudState::Play);
  Field().SetScorePlayerBottom(9);
  Field().SetScorePlayerTop(9);
  ScoreForBottom();
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Goal; }, 30));
  // The banner at its fullest.
  engine::SceneObject* banner = engine().FindObjectByPath("Canvas/GoalPanel");
  ASSERT_NE(banner, nullptr);
  ASSERT_TRUE(RunUntil([&] { return engine::EffectiveAlpha(*banner) > 0.99f; }, kGoalFrames));
  Frames(6);
  Check("the goal banner");
}

TEST_F(LayoutCheckTest, TheContinueOffer) {
  Launch();
  TakeBonus();
  PlayByTaps(GameType::PlayerVsAI, 5);
  GoalAt(4, 4, PlayerSide::Top);
  ASSERT_TRUE(Manager().gameWindows.continueWindow->IsOpened());
  ExpectTidy("the offer of one more goal");
}

TEST_F(LayoutCheckTest, TheResultsAgainstTheComputer) {
  struct Case {
    const char* what;
    int bottom, top;
    PlayerSide scorer;
    int32_t reward;
  };
  const Case cases[] = {
      {"a win paying 5", 2, 0, PlayerSide::Bottom, 5},
      {"a win paying 99999", 2, 1, PlayerSide::Bottom, 99999},
      {"a loss", 0, 2, PlayerSide::Top, 50},
  };
  for (const Case& c : cases) {
    host.reset();
    Launch();
    TakeBonus();
    EndAgainstComputer(c.bottom, c.top, c.scorer, c.reward);
    ASSERT_EQ(Manager().hudState, HudState::Finish) << c.what;
    ExpectTidy(std::string("the result of ") + c.what);
    Frames(240);  // the reward has flown into the counter
    ExpectTidy(std::string("the result of ") + c.what + ", the reward counted");
    if (c.scorer == PlayerSide::Bottom) {
      Tap("FinishAIWindow/Button_DoubleReward");
      ASSERT_TRUE(Ads().showing());
      ExpectTidy("the rewarded video for " + std::string(c.what));
      ASSERT_TRUE(RunUntil([&] { return !Ads().showing(); }, 9 * 60));
      Frames(240);
      ExpectTidy(std::string("the result of ") + c.what + ", doubled");
    }
    Tap("FinishAIWindow/Button_GoHome");
    if (Manager().hudState == HudState::VandraBanner) ExpectTidy("the banner after a result");
  }
}

TEST_F(LayoutCheckTest, TheTwoPlayerResultForEitherWinner) {
  for (PlayerSide winner : {PlayerSide::Bottom, PlayerSide::Top}) {
    host.reset();
    Launch();
    TakeBonus();
    PlayByTaps(GameType::PlayerVsPlayer, 3);
    if (winner == PlayerSide::Bottom) {
      GoalAt(2, 1, PlayerSide::Bottom);
    } else {
      GoalAt(1, 2, PlayerSide::Top);
    }
    ASSERT_EQ(Manager().hudState, HudState::Finish);
    ExpectTidy(winner == PlayerSide::Bottom ? "the bottom player's win" : "the top player's win");
  }
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
