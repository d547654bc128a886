// The dialogs the platform lays over the game, as a test that drives the
// game reads them: named in the state line while they are up, covering the
// screen beneath so that nothing on it is reported tappable, and gone from
// both once the player answers them.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/platform/DesktopGameServices.h"
#include "engine/platform/DesktopPurchaseService.h"
#include "engine/script/ScriptRunner.h"
#include "engine/script/TapLocator.h"
#include "game/scenes/GameScenes.h"
#include "tests/game/support/GameStore.h"
#include "tests/game/support/ScreenFlowFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

using engine::TapLocator;

class DialogStateTest : public ScreenFlowFixture {
 protected:
  // The desktop store, with its purchase dialog.
  void BeforeScene() override {
    UseGameStore();
  }
  // Taps `path` where the locator says a tap clicks it; fails when it says none would.
  void TapWhereLocated(const std::string& path) {
    const engine::TapSpot spot = TapLocator::Locate(path);
    ASSERT_TRUE(spot.tappable()) << path << ": " << spot.blocked;
    TapCanvas(spot.rect.Center());
  }
};

TEST_F(DialogStateTest, ADialogIsInTheStateAndCoversTheScreenBeneathUntilAnswered) {
  Launch();
  if (engine().FindObjectByPath("DailyBonusWindow/Button_GetBonus")) {
    Tap("DailyBonusWindow/Button_GetBonus");
    Frames(240);
  }
  // The desktop's game services, signed in, so the achievement list opens.
  engine::InstallGameServices(std::make_unique<engine::DesktopGameServices>(engine::DesktopGameServices::Options{}));
  services = nullptr;
  engine::GameServices().Initialize({});
  engine::GameServices().Activate();
  engine::GameServices().SignIn([](bool) {});
  std::ostringstream out;
  engine::ScriptRunner runner(*host, out, "test");
  RegisterStateMembers(runner);
  auto dialogs = [&] { return runner.State()["dialogs"].dump(); };

  struct Case {
    std::string dialog;
    std::string beneath;  // a button of the screen the dialog opens over
    std::string opener;   // what the player taps to open it
    std::string answer;   // and to answer it
  };
  auto check = [&](const Case& c) {
    SCOPED_TRACE(c.dialog);
    EXPECT_EQ(dialogs(), "[]");
    EXPECT_TRUE(TapLocator::Locate(c.beneath).tappable()) << TapLocator::Locate(c.beneath).blocked;
    TapWhereLocated(c.opener);
    Frames(kFadeFrames);
    EXPECT_EQ(dialogs(), "[\"" + c.dialog + "\"]");
    const std::string blocked = TapLocator::Locate(c.beneath).blocked;
    EXPECT_EQ(blocked.rfind("it is covered by " + c.dialog + "/", 0), 0u) << blocked;
    TapWhereLocated(c.answer);
    Frames(kFadeFrames);
    EXPECT_EQ(dialogs(), "[]");
    EXPECT_TRUE(TapLocator::Locate(c.beneath).tappable()) << TapLocator::Locate(c.beneath).blocked;
  };
  check({"GameServicesOverlay", "MainMenuWindow/Button_Play", "MainMenuWindow/Button_ShowAchievements",
         "GameServicesOverlay/Panel/Button_Close"});
  TapTo("MainMenuWindow/Button_Shop", HudState::Shop);
  check({"PurchaseDialog", "ShopWindow/Button_Back", "ShopWindow/Button_Purchase_crystal_pack1",
         "PurchaseDialog/Button_Cancel"});
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
