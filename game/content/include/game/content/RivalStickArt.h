// RivalStickArt: a stick look repainted in another side's colour, worn by the
// top player's striker when both players picked the same stick, so the two
// strikers on the table never look alike.
//
// Contract: every pixel's hue turns by the angle from the bottom side's cyan
// (SidePalette::Bottom) to `side`, keeping its lightness, saturation and
// alpha: the default stick's cyan rim becomes exactly `side`, and any other
// look changes colour just as far. Pictures are kept in the shared texture
// cache (and on disk when the run keeps pictures) under
// "skin:stick-rival:<look>:<colour>"; nullptr for an unknown look or when
// there is no renderer.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Quillon::Glidepuck {

class RivalStickArt {
 public:
  // The stick face `look` turned to `side`, 256 x 256 like SkinArt::Stick.
  static const engine::Texture* Stick(const std::string& look, engine::Color side);
  // The same picture without a renderer (nullptr for an unknown look).
  static engine::SurfacePtr Paint(const std::string& look, engine::Color side);
  // `color` with its hue turned by `degrees`, lightness and saturation kept.
  static engine::Color TurnHue(engine::Color color, float degrees);
  // The hue of `color` in degrees, 0..360 (0 for a grey).
  static float HueOf(engine::Color color);
};

}  // namespace Quillon::Glidepuck
