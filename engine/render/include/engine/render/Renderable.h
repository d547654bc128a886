// Renderable: a component that draws itself. World renderables are drawn
// first, sorted by sortingOrder (stable, so equal orders keep the engine's
// order); interface renderables follow in the engine's order, so later
// siblings appear on top, each clipped to its clipping ancestors (UiRect).
#pragma once

#include <SDL.h>

#include "engine/core/Component.h"

namespace engine {

class RenderContext;

class Renderable : public Component {
 public:
  int sortingOrder = 0;
  // Interface elements are drawn after the world, in canvas space.
  virtual bool IsInterface() const { return false; }
  virtual void Draw(RenderContext& context) = 0;
  // True when this frame's draw will cover `area` (output pixels) with opaque
  // pixels, so nothing drawn before it can show there and the renderer skips
  // it. Asked of world renderables only; the default claims nothing.
  virtual bool CoversOpaquely(const RenderContext& /*context*/, const SDL_Rect& /*area*/) const { return false; }
};

}  // namespace engine
