// A striker driven by its finger into a puck lying against a wall, a corner
// or the edge of a goal mouth, and held there grinding: the puck may be
// squeezed out sideways or into the goal, but it never leaves the table.
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/support/MatchPlayFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

using engine::Vec2;

constexpr int kHoldFrames = 40;
constexpr float kJitter = 0.06f;  // the held finger keeps moving a little, so the striker keeps pressing

// A push in the bottom half; the top half's pushes are these mirrored.
struct Push {
  const char* name;
  Vec2 puck, striker, finger;  // the finger ends beyond the wall
};

const std::vector<Push>& BottomPushes() {
  static const std::vector<Push> pushes = {
      {"LeftWall", {-2.45f, -2.0f}, {-1.0f, -2.0f}, {-3.6f, -2.0f}},
      {"RightWall", {2.45f, -2.0f}, {1.0f, -2.0f}, {3.6f, -2.0f}},
      {"LeftWallNearTheCentreLine", {-2.45f, -0.7f}, {-1.0f, -0.8f}, {-3.6f, -0.6f}},
      {"EndWallLeftOfTheGoal", {-1.9f, -4.65f}, {-1.9f, -3.0f}, {-1.9f, -6.2f}},
      {"EndWallRightOfTheGoal", {1.9f, -4.65f}, {1.9f, -3.0f}, {1.9f, -6.2f}},
      {"LeftCornerDiagonally", {-2.45f, -4.65f}, {-1.3f, -3.5f}, {-3.7f, -5.9f}},
      {"RightCornerDiagonally", {2.45f, -4.65f}, {1.3f, -3.5f}, {3.7f, -5.9f}},
      {"LeftCornerAlongTheEndWall", {-2.0f, -4.65f}, {0.2f, -4.45f}, {-3.8f, -4.6f}},
      {"RightCornerAlongTheSideWall", {2.45f, -4.2f}, {2.25f, -1.5f}, {2.3f, -6.0f}},
      {"LeftGoalPostFromAbove", {-1.3f, -4.65f}, {-1.3f, -3.0f}, {-1.3f, -6.2f}},
      {"RightGoalPostFromAbove", {1.3f, -4.65f}, {1.3f, -3.0f}, {1.3f, -6.2f}},
      {"LeftGoalPostOffCentre", {-1.4f, -4.65f}, {-1.0f, -3.2f}, {-2.0f, -6.2f}},
      {"RightGoalPostAlongTheEndWall", {1.0f, -4.65f}, {-0.6f, -4.45f}, {3.5f, -4.6f}},
  };
  return pushes;
}

struct SqueezeCase {
  const char* name;
  PlayerSide side;
  float fingerStep;  // world units per frame
};
void PrintTo(const SqueezeCase& c, std::ostream* os) { *os << c.name; }

class SqueezeTest : public MatchPlayFixture, public ::testing::WithParamInterface<SqueezeCase> {};

TEST_P(SqueezeTest, ThePuckStaysOnTheTable) {
  const SqueezeCase& c = GetParam();
  StartMatch(GameType::PlayerVsPlayer, DifficultyAI::Normal, 99);
  BasePlayer& striker = c.side == PlayerSide::Top ? Top() : Bottom();
  const float flip = c.side == PlayerSide::Top ? -1.0f : 1.0f;
  auto side = [flip](Vec2 p) { return Vec2{p.x, p.y * flip}; };

  std::ostringstream escapes;
  for (const Push& push : BottomPushes()) {
    if (Manager().hudState != HudState::Play) {
      ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Play; }, kBannerFrames));
    }
    striker.rigidbody2D->SetPosition(side(push.striker));
    striker.rigidbody2D->SetVelocity({});
    ThrowPuck(side(push.puck), {});

    bool escaped = false;
    Vec2 worst = side(push.puck);
    auto watch = [&] {
      Vec2 p = Position(Puck());
      if (!OnTable(p) && !escaped) {
        escaped = true;
        worst = p;
      }
    };
    const Vec2 end = side(push.finger);
    DragFinger(1, side(push.striker), end, c.fingerStep, watch);
    for (int f = 0; f < kHoldFrames; ++f) {
      const float wiggle = (f % 2 == 0 ? kJitter : -kJitter);
      Move(1, end + Vec2{wiggle, wiggle * 0.5f});
      Frames(1);
      watch();
    }
    Up(1, end);
    Frames(1);
    watch();
    if (escaped) escapes << " " << push.name << " at (" << worst.x << ", " << worst.y << ");";
  }
  EXPECT_EQ(escapes.str(), "") << "the puck left the table";
}

INSTANTIATE_TEST_SUITE_P(Pushes, SqueezeTest,
                         ::testing::Values(SqueezeCase{"BottomSlow", PlayerSide::Bottom, 0.25f},
                                           SqueezeCase{"BottomFast", PlayerSide::Bottom, 1.0f},
                                           SqueezeCase{"TopSlow", PlayerSide::Top, 0.25f},
                                           SqueezeCase{"TopFast", PlayerSide::Top, 1.0f}),
                         [](const ::testing::TestParamInfo<SqueezeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Quillon::Glidepuck::testing
