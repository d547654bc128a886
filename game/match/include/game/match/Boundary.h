// Boundary: the limits of a striker's centre. Only up.y, down.y, left.x and
// right.x carry meaning; the other coordinates are 0.
#pragma once

#include "engine/core/Math.h"

namespace Quillon::Glidepuck {

class Boundary {
 public:
  Boundary() = default;
  Boundary(engine::Vec3 _up, engine::Vec3 _down, engine::Vec3 _left, engine::Vec3 _right)
      : up(_up), down(_down), left(_left), right(_right) {}

  engine::Vec3 up, down, left, right;

  // `point` with x in [left.x, right.x], y in [down.y, up.y] and z = 0.
  engine::Vec3 Clamp(engine::Vec3 point) const;
};

}  // namespace Quillon::Glidepuck
