// SpriteRenderer: a picture in the world, centred on its object.
//
// Drawn among the world renderables in sortingOrder (higher on top), at
// `size` world units times the object's scale, turned by the Transform's
// rotation (degrees counter-clockwise), tinted by `color`. A moving body
// sets positionSource to draw at its interpolated position instead of the
// Transform's. Draws nothing without a texture or at alpha 0; an opaque
// picture at full alpha, not additive, is copied without blending.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/render/Renderable.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteRenderer : public Renderable {
 public:
  // Shared, not owned (the texture cache keeps it).
  const Texture* texture = nullptr;
  // World units before the object's scale (a striker is about 1 x 1).
  Vec2 size{1, 1};
  Color color{1, 1, 1, 1};
  // Adds light instead of covering (glows, sparks).
  bool additive = false;
  // Mirrors the picture top to bottom.
  bool flipY = false;
  // When set, replaces the Transform's position for drawing.
  std::function<Vec3()> positionSource;

  // World point the sprite is drawn at.
  Vec3 DrawPosition() const;
  // World size after the object's scale.
  Vec2 DrawSize() const;
  void Draw(RenderContext& context) override;
  bool CoversOpaquely(const RenderContext& context, const SDL_Rect& area) const override;
};

}  // namespace engine
