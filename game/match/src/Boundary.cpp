#include "game/match/Boundary.h"

namespace Quillon::Glidepuck {

engine::Vec3 Boundary::Clamp(engine::Vec3 p) const {
  // Written out rather than std::clamp, which must not see lo > hi: a degenerate
  // boundary gives its lower limit for points below it and its upper one otherwise.
  auto clamp = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
  return {clamp(p.x, left.x, right.x), clamp(p.y, down.y, up.y), 0};
}

}  // namespace Quillon::Glidepuck
