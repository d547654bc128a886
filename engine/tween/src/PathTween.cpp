/*
 * Feeds a setter with points on a curve, progress being the share of its length covered. The
 * Transform constructor only wraps SetPosition in a setter and delegates to the general one, which
 * rejects an empty setter and links the tween to the target.
 */
#include "engine/tween/PathTween.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/SceneObject.h"

namespace engine {

PathTween::PathTween(Transform& target, std::vector<Vec3> worldPoints, float seconds, int resolution)
    : PathTween(
          target.gameObject(),
          [object = Ref<SceneObject>(target.gameObject())](const Vec3& p) { object->transform().SetPosition(p); },
          std::move(worldPoints), seconds, resolution) {}

PathTween::PathTween(Object& target, Setter set, std::vector<Vec3> points, float seconds, int resolution)
    : Tween(seconds), path_(std::move(points), resolution), set_(std::move(set)) {
  if (!set_) throw std::invalid_argument("a path tween needs a setter");
  SetLink(target);
}

void PathTween::Apply(float progress) {
  // An overshooting ease would leave the curve; hold at its ends instead.
  set_(path_.PointAt(std::clamp(progress, 0.0f, 1.0f)));
}

}  // namespace engine
