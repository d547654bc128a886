// Image: an interface rectangle filled with a colour, or with a texture tinted
// by the colour, drawn as a mesh (see Graphic).
//
// Simple: one quad over the rect. Sliced: the texture cut into nine by
// `sliceBorder` (texture pixels from each edge); the corners keep their size
// (`sliceScale` reference pixels per texture pixel), the edges stretch along
// one axis and the centre along both. Borders wider than the rect shrink
// together so the corners never overlap.
#pragma once

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced };
  // Insets in texture pixels.
  struct Border {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const Border&) const = default;
  };

  // Optional picture; not owned (textures are shared by the content cache).
  SDL_Texture* texture = nullptr;
  Type type = Type::Simple;
  Border sliceBorder;
  // Reference pixels per texture pixel in the sliced corners (typical 1..2).
  float sliceScale = 1;

  SDL_Texture* mainTexture() const override { return texture; }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  bool PrepareMesh(const RenderContext* context) override;

 private:
  void PopulateSliced(VertexHelper& vh, int textureW, int textureH);
  SDL_Texture* builtTexture_ = nullptr;
  Type builtType_ = Type::Simple;
  Border builtBorder_;
  float builtSliceScale_ = 1;
};

}  // namespace engine
