#include "engine/ui/Image.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/UiRect.h"

namespace engine {

void Image::Draw(RenderContext& context) {
  UiRect* rect = gameObject().GetComponent<UiRect>();
  if (!rect) return;
  Rect r = rect->canvasRect();
  Color tint = color;
  tint.a *= EffectiveAlpha(gameObject());
  if (texture) {
    context.DrawTexture(texture, r, tint, gameObject().transform().rotation());
  } else {
    context.FillCanvasRect(r, tint);
  }
}

}  // namespace engine
