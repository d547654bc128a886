#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"

namespace engine {

Vec3 SpriteRenderer::DrawPosition() const { return positionSource ? positionSource() : transform().position(); }

Vec2 SpriteRenderer::DrawSize() const {
  Vec3 scale = transform().lossyScale();
  // A negative scale changes only the size, without mirroring the picture.
  return {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

namespace {
bool DrawnOpaque(const Texture& texture, Color color, bool additive) {
  // Additive light lets what is under it show through, so even an opaque texture does not count
  // then.
  return texture.opaque() && !additive && color.a >= 1;
}
}  // namespace

void SpriteRenderer::Draw(RenderContext& context) {
  if (!texture || !texture->sdl() || color.a <= 0) return;
  const SDL_BlendMode blend = DrawnOpaque(*texture, color, additive) ? SDL_BLENDMODE_NONE
                              : additive                            ? SDL_BLENDMODE_ADD
                                                                    : SDL_BLENDMODE_BLEND;
  // World rotation is counter-clockwise with y up; the screen turns clockwise.
  context.DrawTextureWorldBlended(*texture, DrawPosition(), DrawSize(), color, -transform().rotation(), blend,
                                  flipY);
}

bool SpriteRenderer::CoversOpaquely(const RenderContext& context, const SDL_Rect& area) const {
  if (!texture || !texture->sdl() || !DrawnOpaque(*texture, color, additive)) return false;
  // Only whole turns pass; a picture at 90 degrees is refused even if it would cover the area.
  if (std::fmod(transform().rotation(), 360.0f) != 0) return false;
  // The drawn rectangle, as DrawTextureWorldBlended places it.
  const Vec2 c = context.WorldToPixels(DrawPosition());
  const Vec2 size = DrawSize() * context.WorldScale();
  const float left = c.x - size.x / 2, top = c.y - size.y / 2;
  // Edges that just meet count as covering.
  return left <= area.x && top <= area.y && left + size.x >= area.x + area.w && top + size.y >= area.y + area.h;
}

}  // namespace engine
