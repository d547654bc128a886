#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"

namespace engine {

Vec3 SpriteRenderer::DrawPosition() const { return positionSource ? positionSource() : transform().position(); }

Vec2 SpriteRenderer::DrawSize() const {
  Vec3 scale = transform().lossyScale();
  return {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

void SpriteRenderer::Draw(RenderContext& context) {
  if (!texture || !texture->sdl() || color.a <= 0) return;
  // World rotation is counter-clockwise with y up; the screen turns clockwise.
  context.DrawTextureWorldBlended(texture->sdl(), DrawPosition(), DrawSize(), color, -transform().rotation(),
                                  additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND, flipY);
}

}  // namespace engine
