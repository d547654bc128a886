// Image: an interface rectangle filled with a colour, or with a texture tinted
// by the colour. Draws over its UiRect.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Renderable.h"

namespace engine {

class Image : public Renderable {
 public:
  Color color{1, 1, 1, 1};
  // Optional picture; not owned (textures are shared by the content cache).
  SDL_Texture* texture = nullptr;

  bool IsInterface() const override { return true; }
  void Draw(RenderContext& context) override;
};

}  // namespace engine
