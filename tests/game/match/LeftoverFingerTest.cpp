// Fingers that outlive the moment they were meant for: a finger lifted after
// the table was cleared, a finger still down when the table is cleared, and a
// pointer id pressed again without its release (a ghost press). None of them
// may take the striker away from the fingers of the next match.
#include <vector>

#include "tests/game/support/ScreenFlowFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

using engine::Vec2;

class LeftoverFingerTest : public ScreenFlowFixture {
 protected:
  const TouchStore& BottomTouches() { return Field().touchZoneBottom->touches(); }
  Vec2 Striker() { return Position(Bottom()); }
  // Pause by the in-game button, then home through the banner (due on a first exit) to the main menu.
  void PauseAndGoHome() {
    Tap("InGameWindow/Button_Pause");
    ASSERT_EQ(Manager().hudState, HudState::Pause);
    Frames(kFadeFrames);
    Tap("PauseWindow/Button_GoHome");
    if (Manager().hudState == HudState::VandraBanner) {
      Frames(kFadeFrames);
      Tap("VandraBannerWindow/Button_Close");
    }
    ASSERT_EQ(Manager().hudState, HudState::MainMenu);
    Frames(kFadeFrames);
  }
  // A new finger lands on the bottom half and drags to `to`: the striker must be there.
  void NewFingerSteers(int id, Vec2 to) {
    DragFinger(id, {0.5f, -2.5f}, to, 0.3f);
    Frames(3);
    EXPECT_NEAR(Striker().x, to.x, 0.05f);
    EXPECT_NEAR(Striker().y, to.y, 0.05f);
    EXPECT_EQ(BottomTouches().Ids(), std::vector<int>{id});
  }
};

TEST_F(LeftoverFingerTest, AFingerLiftedAfterTheTableWasClearedLeavesTheZone) {
  Launch();
  PlayByTaps(GameType::PlayerVsPlayer, 5);
  const Vec2 oldPoint{-1.8f, -3.0f};
  Down(1, oldPoint);
  Frames(2);
  ASSERT_EQ(BottomTouches().Ids(), std::vector<int>{1});
  PauseAndGoHome();
  Up(1, oldPoint);  // lifted while no striker is on the table
  Frames(1);
  EXPECT_TRUE(BottomTouches().empty());

  PlayByTaps(GameType::PlayerVsPlayer, 5);
  NewFingerSteers(2, {1.6f, -1.5f});
}

TEST_F(LeftoverFingerTest, ClearingTheTableForgetsFingersStillDown) {
  Launch();
  PlayByTaps(GameType::PlayerVsPlayer, 5);
  const Vec2 oldPoint{-1.8f, -3.0f};
  Down(1, oldPoint);
  Down(3, {1.0f, -4.0f});
  Frames(2);
  ASSERT_EQ(BottomTouches().Ids(), (std::vector<int>{1, 3}));
  PauseAndGoHome();
  EXPECT_TRUE(BottomTouches().empty());

  // Both old fingers are still down when the next match starts; one of them drags, the other lifts.
  PlayByTaps(GameType::PlayerVsPlayer, 5);
  NewFingerSteers(2, {1.6f, -1.5f});
  Move(1, {-2.0f, -2.0f});
  Up(3, {1.0f, -4.0f});
  Frames(3);
  EXPECT_EQ(BottomTouches().Ids(), std::vector<int>{2});
  EXPECT_NEAR(Striker().x, 1.6f, 0.05f);
  EXPECT_NEAR(Striker().y, -1.5f, 0.05f);
}

TEST_F(LeftoverFingerTest, APointerPressedAgainWithoutItsReleaseFirstReleasesTheOldPress) {
  Launch();
  PlayByTaps(GameType::PlayerVsPlayer, 5);
  // Finger 0 holds the bottom half; the same id then presses the pause button
  // (as a tap with a finger's id would) and lifts there.
  const Vec2 held{-1.8f, -3.0f};
  Down(0, held);
  Frames(2);
  ASSERT_EQ(BottomTouches().Ids(), std::vector<int>{0});
  const Vec2 pause = engine().FindObjectByPath("InGameWindow/Button_Pause")->GetComponent<engine::UiRect>()->center();
  engine::Input::Queue({engine::PointerEvent::Kind::Down, 0, pause});
  Frames(1);
  EXPECT_TRUE(BottomTouches().empty()) << "the old press of pointer 0 was released";
  engine::Input::Queue({engine::PointerEvent::Kind::Up, 0, pause});
  Frames(1);
  ASSERT_EQ(Manager().hudState, HudState::Pause) << "the new press is a press like any other";
  Frames(kFadeFrames);
  Tap("PauseWindow/Button_Resume");
  ASSERT_EQ(Manager().hudState, HudState::Play);

  NewFingerSteers(4, {1.6f, -1.5f});
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
