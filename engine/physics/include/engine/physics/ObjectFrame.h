// ObjectFrame: a scene object's world pose as the physics layer sees it -
// position, rotation in radians and the scale that multiplies collider shapes.
// Shapes live in the object's rotated frame with the scale already applied.
#pragma once

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

struct ObjectFrame {
  Vec2 position;
  float radians = 0;
  Vec2 scale{1, 1};

  static ObjectFrame Of(const Transform& t) {
    Vec3 s = t.lossyScale();
    return {t.position().xy(), t.rotation() * kDegreesToRadians, {s.x, s.y}};
  }
  // A point of the (scaled) object frame in world space.
  Vec2 ToWorld(Vec2 local) const {
    float c = std::cos(radians), s = std::sin(radians);
    return {position.x + local.x * c - local.y * s, position.y + local.x * s + local.y * c};
  }
  // A world point in the (scaled) object frame.
  Vec2 ToLocal(Vec2 world) const {
    float c = std::cos(radians), s = std::sin(radians);
    Vec2 d = world - position;
    return {d.x * c + d.y * s, -d.x * s + d.y * c};
  }
  // An unscaled offset in the object's frame, scaled.
  Vec2 Scaled(Vec2 v) const { return {v.x * scale.x, v.y * scale.y}; }

  static constexpr float kDegreesToRadians = 0.017453292519943295f;
};

// True when a pose differs from the one the physics layer last synced by more
// than the rounding of a parent chain (1e-5 units, 1e-3 degrees).
inline bool PoseChanged(Vec2 position, float degrees, Vec2 syncedPosition, float syncedDegrees) {
  return std::fabs(position.x - syncedPosition.x) > 1e-5f || std::fabs(position.y - syncedPosition.y) > 1e-5f ||
         std::fabs(degrees - syncedDegrees) > 1e-3f;
}

}  // namespace engine
