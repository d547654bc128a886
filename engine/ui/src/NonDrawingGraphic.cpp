/*
 * Makes the object's UiRect a raycast target on creation; without a UiRect nothing happens.
 */
#include "engine/ui/NonDrawingGraphic.h"

#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"

namespace engine {

void NonDrawingGraphic::OnCreate() {
  if (UiRect* rect = gameObject().GetComponent<UiRect>()) rect->raycastTarget = true;
}

}  // namespace engine
