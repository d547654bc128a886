// The point reached from `from` towards `to` after at most `maxDistance` world units.
#pragma once

#include "engine/core/Math.h"

namespace Quillon::Glidepuck {

inline engine::Vec2 MoveTowards(engine::Vec2 from, engine::Vec2 to, float maxDistance) {
  engine::Vec2 delta = to - from;
  float distance = delta.Magnitude();
  if (distance <= maxDistance || distance == 0.0f) return to;
  return from + delta / distance * maxDistance;
}

}  // namespace Quillon::Glidepuck
