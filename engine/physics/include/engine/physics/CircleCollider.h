// CircleCollider: a circle of `radius` around `offset`. A non-uniform scale
// uses the larger of its x and y factors for the radius.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider : public Collider {
 public:
  // World units before scaling; the puck is 0.3, a striker 0.5.
  float radius = 0.5f;

  Rect bounds() const override;
  bool OverlapPoint(Vec2 world) const override;
  // Radius in world units, with the object's scale applied.
  float worldRadius() const;

 protected:
  Vec2 ShapeSize() const override { return {radius, radius}; }
  bool ShapeValid(Vec2 scale) const override;
  std::unique_ptr<b2Shape> MakeShape(Vec2 scale) const override;
};

}  // namespace engine
