/*
 * Supplies PropertyTween with a getter and a setter for the local scale, both reaching the
 * transform through a Ref to its scene object.
 */
#include "engine/tween/ScaleTween.h"

#include "engine/core/SceneObject.h"

namespace engine {

ScaleTween::ScaleTween(Transform& target, Vec3 to, float seconds)
    : PropertyTween<Vec3>(
          target.gameObject(),
          [object = Ref<SceneObject>(target.gameObject())] { return object->transform().localScale(); },
          [object = Ref<SceneObject>(target.gameObject())](const Vec3& scale) {
            object->transform().SetLocalScale(scale);
          },
          to, seconds) {}

}  // namespace engine
