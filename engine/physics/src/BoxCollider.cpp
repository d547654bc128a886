/*
 * Derives a box's world bounds, point test and Box2D polygon from the same scaled half extents, so
 * picking and contacts agree on one shape. Scale is applied before rotation, and the extents use
 * absolute values, so a mirrored object works too. The polygon carries no angle of its own: the
 * body it hangs on holds the object's rotation.
 */
#include "engine/physics/BoxCollider.h"

#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

#include "Box2DMath.h"

namespace engine {
namespace {
// Half width and height at a scale.
Vec2 HalfExtents(Vec2 size, Vec2 scale) {
  return {std::fabs(size.x * scale.x) / 2, std::fabs(size.y * scale.y) / 2};
}
// Box2D rejects slivers thinner than this (its linear slop).
constexpr float kMinHalfExtent = 0.0025f;
}  // namespace

Rect BoxCollider::bounds() const {
  ObjectFrame f = frame();
  Vec2 centre = f.Scaled(offset);
  Vec2 h = HalfExtents(size, f.scale);
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool first = true;
  for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) {
    Vec2 w = f.ToWorld(centre + corner);
    minX = first ? w.x : std::min(minX, w.x);
    maxX = first ? w.x : std::max(maxX, w.x);
    minY = first ? w.y : std::min(minY, w.y);
    maxY = first ? w.y : std::max(maxY, w.y);
    first = false;
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

bool BoxCollider::OverlapPoint(Vec2 world) const {
  ObjectFrame f = frame();
  Vec2 d = f.ToLocal(world) - f.Scaled(offset);
  Vec2 h = HalfExtents(size, f.scale);
  return std::fabs(d.x) <= h.x && std::fabs(d.y) <= h.y;
}

// One thin side is enough to fail: half of 0.004 is 0.002.
bool BoxCollider::ShapeValid(Vec2 scale) const {
  Vec2 h = HalfExtents(size, scale);
  return h.x >= kMinHalfExtent && h.y >= kMinHalfExtent;
}

std::unique_ptr<b2Shape> BoxCollider::MakeShape(Vec2 scale) const {
  auto box = std::make_unique<b2PolygonShape>();
  Vec2 h = HalfExtents(size, scale);
  box->SetAsBox(h.x, h.y, ToB2({offset.x * scale.x, offset.y * scale.y}), 0.0f);
  return box;
}

}  // namespace engine
