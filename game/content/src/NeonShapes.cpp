/*
 * Draws outlines, strokes and rings on a canvas by turning angles into points and handing lines
 * and arcs to it, and supplies the colour arithmetic and repeatable random numbers that go with
 * them. The line shapes get their points from one polar helper, so they share its sense of
 * rotation. Nothing is kept between calls except the state inside a Scatter.
 */
#include "NeonShapes.h"

#include <algorithm>
#include <cmath>

namespace Quillon::Glidepuck::neon {
namespace {

using engine::Color;
using engine::Vec2;

constexpr float kPi = 3.14159265358979f;

// The sine is subtracted because y grows downwards: from centre (100, 100) with radius 50, 90
// degrees gives (100, 50), straight above.
Vec2 At(Vec2 centre, float radius, float degrees) {
  float a = degrees * kPi / 180;
  return {centre.x + std::cos(a) * radius, centre.y - std::sin(a) * radius};
}

}  // namespace

void Polygon(Canvas& canvas, Vec2 centre, float radius, int sides, float rotation, float thickness, Color color,
             float glow) {
  for (int i = 0; i < sides; ++i) {
    float a0 = rotation + 360.0f * static_cast<float>(i) / static_cast<float>(sides);
    float a1 = rotation + 360.0f * static_cast<float>(i + 1) / static_cast<float>(sides);
    canvas.Line(At(centre, radius, a0), At(centre, radius, a1), thickness, color, glow);
  }
}

void Star(Canvas& canvas, Vec2 centre, float outer, float inner, int points, float rotation, float thickness,
          Color color, float glow) {
  // Even corners are tips and odd ones dents. Five points make 10 corners 36 degrees apart, and as
  // the count is even the last edge ends on the first tip.
  const int corners = points * 2;
  for (int i = 0; i < corners; ++i) {
    float a0 = rotation + 360.0f * static_cast<float>(i) / static_cast<float>(corners);
    float a1 = rotation + 360.0f * static_cast<float>(i + 1) / static_cast<float>(corners);
    canvas.Line(At(centre, i % 2 ? inner : outer, a0), At(centre, i % 2 ? outer : inner, a1), thickness, color, glow);
  }
}

void Spokes(Canvas& canvas, Vec2 centre, float from, float to, int count, float rotation, float thickness, Color color,
            float glow) {
  for (int i = 0; i < count; ++i) {
    float a = rotation + 360.0f * static_cast<float>(i) / static_cast<float>(count);
    canvas.Line(At(centre, from, a), At(centre, to, a), thickness, color, glow);
  }
}

void Snowflake(Canvas& canvas, Vec2 centre, float radius, float thickness, Color color, float glow) {
  for (int i = 0; i < 6; ++i) {
    float a = 90.0f + 60.0f * static_cast<float>(i);
    Vec2 tip = At(centre, radius, a);
    canvas.Line(centre, tip, thickness, color, glow);
    // Two pairs of branches along each arm.
    for (float along : {0.45f, 0.72f}) {
      Vec2 root = At(centre, radius * along, a);
      // The inner pair is the longer one: at radius 100 it starts 45 pixels out and is 30 long,
      // the outer starts at 72 and is 22 long.
      float length = radius * (along < 0.5f ? 0.3f : 0.22f);
      canvas.Line(root, At(root, length, a + 45), thickness * 0.8f, color, glow);
      canvas.Line(root, At(root, length, a - 45), thickness * 0.8f, color, glow);
    }
  }
}

void SegmentedRing(Canvas& canvas, Vec2 centre, float radius, float thickness, const Color* colors, int count,
                   float gap, float rotation, float glow) {
  // Half the gap goes on each side of an arc. With 4 colours and a gap of 40, each step is 90
  // degrees and each arc spans 50, starting 20 after its step. `colors` must hold `count` entries.
  const float step = 360.0f / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    float from = rotation + step * static_cast<float>(i) + gap / 2;
    canvas.Arc(centre, radius, thickness, from, from + step - gap, colors[i], glow);
  }
}

Color Hue(float degrees, float alpha) {
  // The second fmod brings negative angles into range: -30 becomes 330, then 5.5, which takes the
  // default case with x = 0.5, a red with half blue.
  float h = std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f) / 60.0f;
  float x = 1 - std::fabs(std::fmod(h, 2.0f) - 1);
  Color c{};
  switch (static_cast<int>(h)) {
    case 0:
      c = {1, x, 0, alpha};
      break;
    case 1:
      c = {x, 1, 0, alpha};
      break;
    case 2:
      c = {0, 1, x, alpha};
      break;
    case 3:
      c = {0, x, 1, alpha};
      break;
    case 4:
      c = {x, 0, 1, alpha};
      break;
    default:
      c = {1, 0, x, alpha};
      break;
  }
  // Neon tubes are never fully saturated: lift the dark channels a little.
  return Mix(c, {1, 1, 1, alpha}, 0.18f);
}

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// Blends alpha as well, and `t` is not clamped: 0 gives `a`, 1 gives `b`.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Each call advances the state, so the order of calls decides the picture. The state must not be
// zero, or it would stay zero; the constructor sees to that.
float Scatter::Range(float lo, float hi) {
  // xorshift32
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Keeps the top 24 bits, as many as a float holds exactly, so `unit` stays below 1.
  float unit = static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  return lo + (hi - lo) * unit;
}

}  // namespace Quillon::Glidepuck::neon
