// The first-match hint: how to move the striker with the input in hand, up
// in a player's first match until they touch their striker, remembered in the
// preference file, and back only from the pause screen's "How to play".
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/PrefsX.h"
#include "game/screens/FirstMatchHint.h"
#include "tests/game/support/ScreenFlowOnFileFixture.h"
#include "tests/support/SdlInput.h"

namespace Quillon::Glidepuck::testing {
namespace {

using engine::Vec2;

class FirstMatchHintTest : public ScreenFlowOnFileFixture {
 protected:
  // The hint's line in `half` ("HintBottom" or "HintTop"), or "" while it is not shown.
  std::string Hint(const std::string& half = "HintBottom") {
    engine::SceneObject* line = engine().FindObjectByPath("InGameWindow/" + half + "/Card/Line");
    return line ? line->GetComponent<engine::TextLabel>()->text : "";
  }
  // A finger down on the striker at `world` and lifted.
  void Touch(Vec2 world) {
    Pointer(engine::PointerEvent::Kind::Down, 5, world);
    Frames(3);
    Pointer(engine::PointerEvent::Kind::Up, 5, world);
    Frames(2);
  }
  void PressKey(SDL_Keycode key, int frames) {
    testsupport::PushKey(key, true);
    Frames(frames);
    testsupport::PushKey(key, false);
    Frames(1);
  }
  static constexpr Vec2 kBottomSpawn{0, -3.6f}, kTopSpawn{0, 3.6f};

 private:
};

TEST_F(FirstMatchHintTest, SpeaksOfTheInputInHandAndGoesAtTheFirstTouchOfTheStriker) {
  Launch();
  PlayByTaps(GameType::PlayerVsAI, 3);
  EXPECT_EQ(Hint(), "Drag it with your finger") << "the menus were tapped with a finger";
  EXPECT_EQ(Hint("HintTop"), "") << "the computer needs no hint";

  testsupport::PushMouseMotion(300, 700);
  Frames(1);
  EXPECT_EQ(Hint(), "Hold the left mouse button on it and drag");
  PressKey(SDLK_LSHIFT, 1);  // a key that steers nothing
  EXPECT_EQ(Hint(), "Steer it with W A S D or the arrow keys");
  {
    testsupport::VirtualController pad;
    Frames(2);
    pad.Button(SDL_CONTROLLER_BUTTON_X, true);
    Frames(1);
    EXPECT_EQ(Hint(), "Steer it with the left stick");
    pad.Button(SDL_CONTROLLER_BUTTON_X, false);
    Frames(1);
  }
  // Play goes on under it: during the goal pause it is not drawn, after it is back.
  ScoreForBottom();
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Goal; }, 30));
  EXPECT_EQ(Hint(), "");
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Play; }, kGoalFrames));
  Frames(1);
  EXPECT_NE(Hint(), "");
  EXPECT_EQ(Quillon::Utils::PrefsX::GetInt(FirstMatchHint::SeenKey, 0), 0);

  // The keys move the striker: the hint goes, and the file remembers it.
  PressKey(SDLK_w, 10);
  EXPECT_EQ(Hint(), "");
  EXPECT_EQ(Quillon::Utils::PrefsX::GetInt(FirstMatchHint::SeenKey, 0), 1);
}

TEST_F(FirstMatchHintTest, IsMetOnceAndAgainOnlyFromThePauseScreensHelp) {
  Launch();
  PlayByTaps(GameType::PlayerVsAI, 3);
  ASSERT_NE(Hint(), "");
  Touch(kBottomSpawn);
  EXPECT_EQ(Hint(), "") << "a finger on the striker takes it away";
  TapTo("InGameWindow/Button_Pause", HudState::Pause);
  TapTo("PauseWindow/Button_Restart", HudState::Play);
  EXPECT_EQ(Hint(), "") << "not in the next match";

  host.reset();
  Launch();
  PlayByTaps(GameType::PlayerVsAI, 3);
  EXPECT_EQ(Hint(), "") << "nor after the game starts again";

  TapTo("InGameWindow/Button_Pause", HudState::Pause);
  TapTo("PauseWindow/Button_HowToPlay", HudState::Play);
  EXPECT_EQ(Hint(), "Drag it with your finger") << "How to play brings it back in the match";
  Touch(kBottomSpawn);
  EXPECT_EQ(Hint(), "");
  TapTo("InGameWindow/Button_Pause", HudState::Pause);
  TapTo("PauseWindow/Button_Restart", HudState::Play);
  EXPECT_EQ(Hint(), "");
}

TEST_F(FirstMatchHintTest, InATwoPlayerMatchEachHalfHasItsOwnUntilItsStrikerIsTouched) {
  Launch();
  PlayByTaps(GameType::PlayerVsPlayer, 3);
  PressKey(SDLK_LSHIFT, 1);
  EXPECT_EQ(Hint(), "Steer it with W A S D");
  EXPECT_EQ(Hint("HintTop"), "Steer it with the arrow keys");
  engine::SceneObject* top = engine().FindObjectByPath("InGameWindow/HintTop");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->transform().localScale().y, -1) << "turned to face the top player";

  Touch(kTopSpawn);
  EXPECT_EQ(Hint("HintTop"), "");
  EXPECT_NE(Hint(), "") << "the bottom player has not moved yet";
  Touch(kBottomSpawn);
  EXPECT_EQ(Hint(), "");
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
