/*
 * Turns a skin's numbers and rim colour into a glass disc style, and paints such a disc as the
 * base picture.
 */
#include "DiscSkin.h"

namespace Quillon::Glidepuck::skins {

engine::ProceduralArt::DiscStyle DiscSkin::Body(engine::Color rim) const {
  engine::ProceduralArt::DiscStyle style;
  style.rim = rim;
  // With a tint of 0.2 and a lift of 0.05, a rim channel of 1 gives 0.25.
  style.bodyInner = {rim.r * tint + lift.r, rim.g * tint + lift.g, rim.b * tint + lift.b, 1};
  style.bodyOuter = outer;
  style.rimWidth = rimWidth;
  style.glowWidth = glow;
  style.innerRingRadius = 0;
  style.knobRadius = 0;
  style.gloss = gloss;
  return style;
}

neon::Canvas DiscSkin::Face(const engine::ProceduralArt::DiscStyle& style) const {
  neon::Canvas canvas(size, size);
  canvas.Disc(Centre(), Radius(), style);
  return canvas;
}

}  // namespace Quillon::Glidepuck::skins
