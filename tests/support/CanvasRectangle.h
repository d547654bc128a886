// A one-colour interface rectangle on the 1080 x 1920 canvas, placed by its
// top-left corner: what the drawing tests lay over one another.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include "engine/ui/Image.h"

namespace testsupport {

inline engine::Image& CanvasRectangle(const char* name, engine::Vec2 topLeft, engine::Vec2 size, engine::Color colour) {
  engine::SceneObject& object = engine::SceneObject::Create(name);
  object.AddComponent<engine::UiRect>().Place({0, 0}, topLeft, size, {0, 0});
  auto& image = object.AddComponent<engine::Image>();
  image.color = colour;
  return image;
}

}  // namespace testsupport
