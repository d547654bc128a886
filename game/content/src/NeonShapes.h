// NeonShapes: emblems and patterns the skins are drawn with, made of the
// procedural painter's neon strokes. Coordinates in pixels of the canvas,
// angles in degrees counter-clockwise on screen from +x.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/ProceduralArt.h"

namespace Quillon::Glidepuck::neon {

using Canvas = engine::ProceduralArt::Canvas;

// A closed regular polygon through `radius`, first corner at `rotation`.
void Polygon(Canvas& canvas, engine::Vec2 centre, float radius, int sides, float rotation, float thickness,
             engine::Color color, float glow);
// A star outline with `points` tips at `outer` and dents at `inner`.
void Star(Canvas& canvas, engine::Vec2 centre, float outer, float inner, int points, float rotation, float thickness,
          engine::Color color, float glow);
// `count` radial strokes from `from` to `to` pixels off the centre.
void Spokes(Canvas& canvas, engine::Vec2 centre, float from, float to, int count, float rotation, float thickness,
            engine::Color color, float glow);
// A six-armed snowflake of radius `radius`.
void Snowflake(Canvas& canvas, engine::Vec2 centre, float radius, float thickness, engine::Color color, float glow);
// A ring cut into arcs, one per colour of `colors`, each leaving a gap of `gap` degrees.
void SegmentedRing(Canvas& canvas, engine::Vec2 centre, float radius, float thickness, const engine::Color* colors,
                   int count, float gap, float rotation, float glow);
// The colour of a hue 0..360 at full saturation, slightly softened.
engine::Color Hue(float degrees, float alpha = 1);
engine::Color WithAlpha(engine::Color c, float alpha);
engine::Color Mix(engine::Color a, engine::Color b, float t);

// A small deterministic random source, so a picture comes out the same every run.
class Scatter {
 public:
  explicit Scatter(uint32_t seed) : state_(seed ? seed : 1) {}
  // Uniform in [lo, hi].
  float Range(float lo, float hi);

 private:
  uint32_t state_;
};

}  // namespace Quillon::Glidepuck::neon
