// A puck at full speed meeting a striker dragged at full speed towards it,
// from every direction: the puck must bounce off, never sink into the
// striker or come out on its far side.
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "tests/game/support/MatchPlayFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

using engine::Vec2;

constexpr int kAngles = 24;
// Along the approach, from the meeting point: where the striker starts, where
// the finger stops (one 2-unit jump away: the most the striker moves in one
// physics step) and where the puck starts - close enough that a single step
// without continuous collision would carry the striker clean past the puck.
constexpr float kStrikerBack = 0.6f;
constexpr float kFingerStop = 1.4f;
constexpr float kPuckAhead = 0.7f;
constexpr int kRunFrames = 10;
// Contact slop: a striker pressing in may overlap the puck by a few hundredths.
constexpr float kOverlapTolerance = 0.05f;

struct TunnelCase {
  const char* name;
  PlayerSide side;
  Vec2 meetAt;  // in the striker's own half, clear of its limits
};
void PrintTo(const TunnelCase& c, std::ostream* os) { *os << c.name; }

class TunnellingTest : public MatchPlayFixture, public ::testing::WithParamInterface<TunnelCase> {
 protected:
  BasePlayer& Striker(PlayerSide side) { return side == PlayerSide::Top ? Top() : Bottom(); }
};

TEST_P(TunnellingTest, AFullSpeedPuckNeverPassesThroughAFullSpeedStriker) {
  const TunnelCase& c = GetParam();
  StartMatch(GameType::PlayerVsPlayer, DifficultyAI::Normal, 7);
  BasePlayer& striker = Striker(c.side);
  const float maxSpeed = Puck().maxSpeed;
  const float reach = kPuckRadius + kStrikerRadius - kOverlapTolerance;

  std::ostringstream passes;
  int passCount = 0;
  for (int i = 0; i < kAngles; ++i) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kAngles;
    const Vec2 u{std::cos(angle), std::sin(angle)};  // from the striker towards the puck
    if (Manager().hudState != HudState::Play) {
      ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Play; }, kBannerFrames));
    }
    const Vec2 from = c.meetAt - u * kStrikerBack, stop = c.meetAt + u * kFingerStop;
    striker.rigidbody2D->SetPosition(from);
    striker.rigidbody2D->SetVelocity({});
    ThrowPuck(c.meetAt + u * kPuckAhead, u * -maxSpeed);
    Down(1, from);
    Move(1, stop);

    // In the striker's frame: `along` the approach and `across` it.
    auto along = [&](Vec2 rel) { return Vec2::Dot(rel, u); };
    auto across = [&](Vec2 rel) { return rel.x * u.y - rel.y * u.x; };
    Vec2 before = Position(Puck()) - Position(striker);
    float closest = before.Magnitude();
    bool through = false;
    for (int f = 0; f < kRunFrames; ++f) {
      Frames(1);
      const Vec2 rel = Position(Puck()) - Position(striker);
      closest = std::min(closest, rel.Magnitude());
      // Crossing the line through the striker's centre within its reach is passing through it.
      if (along(before) > 0 && along(rel) <= 0) {
        const float t = along(before) / (along(before) - along(rel));
        if (std::abs(across(before) + t * (across(rel) - across(before))) < reach) through = true;
      }
      before = rel;
    }
    Up(1, stop);
    Frames(1);
    const bool bounced = along(before) > 0;
    if (closest < reach || through || !bounced) {
      ++passCount;
      passes << " angle " << i * 360 / kAngles << ": closest " << closest << (through ? ", through" : "")
             << (bounced ? "" : ", not sent back") << ";";
    }
  }
  EXPECT_EQ(passCount, 0) << passes.str();
}

INSTANTIATE_TEST_SUITE_P(Strikers, TunnellingTest,
                         ::testing::Values(TunnelCase{"Bottom", PlayerSide::Bottom, {0, -2.3f}},
                                           TunnelCase{"BottomOffCentre", PlayerSide::Bottom, {0.3f, -2.0f}},
                                           TunnelCase{"Top", PlayerSide::Top, {0, 2.3f}}),
                         [](const ::testing::TestParamInfo<TunnelCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Quillon::Glidepuck::testing
