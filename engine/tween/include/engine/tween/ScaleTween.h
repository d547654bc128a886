// ScaleTween: scales a Transform (its local scale) from where it is when the
// tween starts to a target scale.
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/PropertyTween.h"

namespace engine {

class Transform;

class ScaleTween : public PropertyTween<Vec3> {
 public:
  // Scales `target` to `to` (e.g. 1.3, 1.3, 1.3) in `seconds`; stops silently
  // once the target's object is destroyed.
  ScaleTween(Transform& target, Vec3 to, float seconds);
};

}  // namespace engine
