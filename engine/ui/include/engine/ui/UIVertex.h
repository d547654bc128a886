// UIVertex: one vertex of an interface graphic's mesh.
//
// Positions are in reference pixels relative to the graphic's pivot, x to the
// right and y UP (the mesh's own frame; the graphic maps it onto the canvas
// when it draws, through every scale above it). Colours are 8-bit RGBA and
// multiply the texture; uv is the texture coordinate, 0..1 across the texture.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct UIVertex {
  Vec3 position;
  Color32 color;
  Vec2 uv;
  constexpr bool operator==(const UIVertex&) const = default;
};

// `c` as 8-bit channels (each clamped to 0..1, rounded).
Color32 ToColor32(Color c);
// `c` as floats 0..1.
Color ToColor(Color32 c);

}  // namespace engine
