/*
 * Draws the texture, or a flat rectangle without one, over the object's UiRect; only the texture
 * call receives the object's rotation.
 */
#include "engine/ui/Image.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/UiRect.h"

namespace engine {

void Image::Draw(RenderContext& context) {
  UiRect* rect = gameObject().GetComponent<UiRect>();
  if (!rect) return;
  Rect r = rect->canvasRect();
  if (texture) {
    context.DrawTexture(texture, r, color, gameObject().transform().rotation());
  } else {
    context.FillCanvasRect(r, color);
  }
}

}  // namespace engine
