// BoxCollider: a rectangle of `size` centred on `offset`, turning with the
// object. Box2D gives boxes a skin of 0.01 units that bounds() leaves out.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  // Full width and height in world units before scaling.
  Vec2 size{1, 1};

  Rect bounds() const override;
  bool OverlapPoint(Vec2 world) const override;

 protected:
  Vec2 ShapeSize() const override { return size; }
  bool ShapeValid(Vec2 scale) const override;
  std::unique_ptr<b2Shape> MakeShape(Vec2 scale) const override;
};

}  // namespace engine
