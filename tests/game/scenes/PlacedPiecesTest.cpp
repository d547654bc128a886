// Small pieces as the shipped game scene uses them: the drag threshold that
// follows the screen's density on the canvas, and the pause screen's particles
// that keep moving while the game is frozen.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "tests/game/support/ScreenFlowFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

using engine::Vec2;

class PlacedPiecesTest : public ScreenFlowFixture {
 protected:
  // The live particles the pause screen shows.
  std::vector<engine::ParticleSystem::Particle> PauseParticles() {
    std::vector<engine::ParticleSystem::Particle> all;
    engine::SceneObject& screen = Manager().gameWindows.pauseWindow->gameObject();
    for (engine::ParticleSystem* system : engine().FindAll<engine::ParticleSystem>()) {
      if (!system->isActiveAndEnabled()) continue;
      for (const engine::SceneObject* o = &system->gameObject(); o; o = o->parent()) {
        if (o == &screen) {
          all.insert(all.end(), system->particles().begin(), system->particles().end());
          break;
        }
      }
    }
    return all;
  }
};

struct DensityCase {
  const char* name;
  float dpi;
  bool wobbleIsADrag;  // a 20-pixel wobble of a finger counts as a drag
};
void PrintTo(const DensityCase& c, std::ostream* os) { *os << c.name; }

class DragThresholdOnTheCanvas : public PlacedPiecesTest, public ::testing::WithParamInterface<DensityCase> {};

TEST_P(DragThresholdOnTheCanvas, AWobbleOnADenseScreenIsNoDrag) {
  const DensityCase& c = GetParam();
  beforeScene = [dpi = c.dpi] { engine::SetScreenDpiOverride(dpi); };  // the density of this run's screen
  Launch();
  PlayByTaps(GameType::PlayerVsPlayer, 5);
  ThrowPuck({-2.0f, 2.5f}, {0, 0});  // out of the way
  // A finger lands 2 units from the striker (a glide of a tenth of a second), then wobbles 20 pixels.
  const Vec2 landing{1.6f, -2.4f};
  Down(1, landing);
  Frames(1);
  const Vec2 wobbled = Screen(landing) + Vec2{20, 0};
  engine::Input::Queue({engine::PointerEvent::Kind::Move, 1, wobbled});
  Frames(2);
  const Vec2 finger = engine::Camera::main()->ScreenToWorldPoint(wobbled).xy();
  if (c.wobbleIsADrag) {
    // A drag ends the glide: the striker is at the finger.
    EXPECT_NEAR(Position(Bottom()).x, finger.x, 0.01f);
    EXPECT_NEAR(Position(Bottom()).y, finger.y, 0.01f);
  } else {
    // Still gliding towards the landing point.
    EXPECT_GT((Position(Bottom()) - landing).Magnitude(), 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Densities, DragThresholdOnTheCanvas,
                         ::testing::Values(DensityCase{"Unknown", 0, true}, DensityCase{"Desktop", 96, true},
                                           DensityCase{"Phone", 480, false}),
                         [](const ::testing::TestParamInfo<DensityCase>& info) { return std::string(info.param.name); });

TEST_F(PlacedPiecesTest, ThePauseScreensParticlesMoveWhileTheGameIsFrozen) {
  Launch();
  PlayByTaps(GameType::PlayerVsPlayer, 5);
  EXPECT_TRUE(PauseParticles().empty());
  Tap("InGameWindow/Button_Pause");
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  Frames(30);
  const std::vector<engine::ParticleSystem::Particle> before = PauseParticles();
  ASSERT_FALSE(before.empty()) << "the pause screen shows particles";
  Frames(30);
  const std::vector<engine::ParticleSystem::Particle> after = PauseParticles();
  ASSERT_FALSE(after.empty());
  // Half a second of frozen game time later they have moved on and aged.
  EXPECT_GT(after.front().age, 0.4f);
  EXPECT_NE(after.front().position, before.front().position);
  Tap("PauseWindow/Button_Resume");
  Frames(kFadeFrames);
  EXPECT_TRUE(PauseParticles().empty()) << "gone with the pause screen";
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
