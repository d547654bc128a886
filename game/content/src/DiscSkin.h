// DiscSkin: the make shared by the round skins, striker and puck faces - a
// square picture with a dark glass disc in its middle, tinted by its neon rim,
// and room around the rim for its glow. Each kind states its size and glass
// once; its looks then paint their marks over the face.
#pragma once

#include "NeonShapes.h"

namespace Quillon::Glidepuck::skins {

struct DiscSkin {
  int size;               // px, width and height of the picture
  float glow;             // px of glow outside the rim
  float tint;             // share of the rim colour in the body's middle
  engine::Color lift;     // added to the tinted middle (alpha unused)
  engine::Color outer;    // the body at the rim
  float rimWidth;         // px
  float gloss;            // specular highlight 0..1

  constexpr engine::Vec2 Centre() const { return {size / 2.0f, size / 2.0f}; }
  // The disc's radius to the outside of the rim, px.
  constexpr float Radius() const { return size / 2.0f - glow - 1; }

  // The plain face for `rim`: no inner ring, no knob.
  engine::ProceduralArt::DiscStyle Body(engine::Color rim) const;
  // A canvas of this size with the disc of `style` painted in its middle.
  neon::Canvas Face(const engine::ProceduralArt::DiscStyle& style) const;
};

}  // namespace Quillon::Glidepuck::skins
