/*
 * Keeps a circle round under uneven scale by giving bounds, point test and Box2D shape one common
 * radius, while the offset still scales per axis.
 */
#include "engine/physics/CircleCollider.h"

#include <box2d/b2_circle_shape.h>

#include <algorithm>
#include <cmath>

#include "Box2DMath.h"

namespace engine {
namespace {
// The larger axis decides: radius 0.5 at scale (2, -3) gives 1.5.
float RadiusAt(float radius, Vec2 scale) { return radius * std::max(std::fabs(scale.x), std::fabs(scale.y)); }
}  // namespace

float CircleCollider::worldRadius() const { return RadiusAt(radius, frame().scale); }

Rect CircleCollider::bounds() const {
  ObjectFrame f = frame();
  Vec2 centre = f.ToWorld(f.Scaled(offset));
  float r = RadiusAt(radius, f.scale);
  return {centre.x - r, centre.y - r, 2 * r, 2 * r};
}

bool CircleCollider::OverlapPoint(Vec2 world) const {
  ObjectFrame f = frame();
  float r = RadiusAt(radius, f.scale);
  // Comparing squares avoids a root; a point exactly on the rim counts as inside.
  return (f.ToLocal(world) - f.Scaled(offset)).SqrMagnitude() <= r * r;
}

bool CircleCollider::ShapeValid(Vec2 scale) const { return RadiusAt(radius, scale) > 0; }

std::unique_ptr<b2Shape> CircleCollider::MakeShape(Vec2 scale) const {
  auto circle = std::make_unique<b2CircleShape>();
  circle->m_radius = RadiusAt(radius, scale);
  circle->m_p = ToB2({offset.x * scale.x, offset.y * scale.y});
  return circle;
}

}  // namespace engine
