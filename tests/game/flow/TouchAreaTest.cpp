// The pause button's touch area: a thumb that lands beside the small round
// icon, inside the invisible area around it, still pauses; one farther off
// does not.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/game/support/GameSceneFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

class TouchAreaTest : public GameSceneFixture {
 protected:
  void TapAt(engine::Vec2 canvasPoint) {
    engine::Input::Queue({engine::PointerEvent::Kind::Down, 5, canvasPoint});
    Frames(1);
    engine::Input::Queue({engine::PointerEvent::Kind::Up, 5, canvasPoint});
    Frames(30);
  }
};

TEST_F(TouchAreaTest, ATapBesideThePauseIconButInsideItsTouchAreaPauses) {
  // The icon is 130 px across, centred 105 px in from the top-left corner.
  struct Case {
    engine::Vec2 at;
    bool pauses;
  };
  const Case cases[] = {{{190, 105}, true}, {{105, 195}, true}, {{250, 105}, false}};
  for (const Case& c : cases) {
    host.reset();
    StartMatch(GameType::PlayerVsAI);
    Frames(30);
    ASSERT_EQ(Manager().hudState, HudState::Play);
    TapAt(c.at);
    EXPECT_EQ(Manager().hudState == HudState::Pause, c.pauses) << c.at.x << "," << c.at.y;
  }
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
