// The pause button's touch area: a thumb that lands beside the small round
// icon, inside the invisible area around it, still pauses; one farther off
// does not. And its place: no striker can sit on it.
#include <gtest/gtest.h>

#include "engine/core/UiRect.h"
#include "engine/input/Input.h"
#include "tests/game/support/MatchPlayFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

class TouchAreaTest : public MatchPlayFixture {
 protected:
  void TapAt(engine::Vec2 canvasPoint) {
    engine::Input::Queue({engine::PointerEvent::Kind::Down, 5, canvasPoint});
    Frames(1);
    engine::Input::Queue({engine::PointerEvent::Kind::Up, 5, canvasPoint});
    Frames(30);
  }
};

TEST_F(TouchAreaTest, ATapBesideThePauseIconButInsideItsTouchAreaPauses) {
  // The icon is 130 px across, centred 105 px in from the left edge on the centre line.
  struct Case {
    engine::Vec2 at;
    bool pauses;
  };
  const Case cases[] = {{{190, 960}, true}, {{105, 1050}, true}, {{105, 870}, true}, {{250, 960}, false}};
  for (const Case& c : cases) {
    host.reset();
    StartMatch(GameType::PlayerVsAI);
    Frames(30);
    ASSERT_EQ(Manager().hudState, HudState::Play);
    TapAt(c.at);
    EXPECT_EQ(Manager().hudState == HudState::Pause, c.pauses) << c.at.x << "," << c.at.y;
  }
}

TEST_F(TouchAreaTest, BothStrikersPressedTowardsThePauseButtonLeaveItsMiddleFreeAndItStillPauses) {
  StartMatch(GameType::PlayerVsPlayer);
  Frames(30);
  const engine::Vec2 button = engine().FindObjectByPath("InGameWindow/Button_Pause")->GetComponent<engine::UiRect>()->center();
  const engine::Vec2 world = engine::Camera::main()->ScreenToWorldPoint(button).xy();
  // Each finger drags its striker at the button from its own half, as far as the half lets it go.
  DragFinger(1, {-1.0f, -2.0f}, {world.x, world.y - 0.05f}, 0.2f);
  DragFinger(2, {-1.0f, 2.0f}, {world.x, world.y + 0.05f}, 0.2f);
  Frames(20);
  for (BasePlayer* striker : {&Bottom(), &Top()}) {
    EXPECT_GE((Position(*striker) - world).Magnitude(), kStrikerRadius - 0.02f)
        << "a striker at " << Position(*striker).x << "," << Position(*striker).y << " covers the button's middle";
  }
  TapAt(button);
  EXPECT_EQ(Manager().hudState, HudState::Pause);
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
