// Striker faces: a glass disc with a neon rim, each look with its own colour,
// emblem and rim.
#include "DiscSkin.h"
#include "NeonShapes.h"
#include "SkinPainters.h"

namespace Quillon::Glidepuck::skins {
namespace {

using engine::Color;
using engine::ProceduralArt;
using engine::Vec2;
using neon::Canvas;
using neon::Mix;
using neon::WithAlpha;

// Base of all eight looks: a change here reaches every face except where a look overrides the
// field, as Frost does with gloss.
constexpr DiscSkin kStick{.size = 256,
                          .glow = 34,
                          .tint = 0.22f,
                          .lift = {0.05f, 0.05f, 0.08f, 1},
                          .outer = {0.03f, 0.04f, 0.08f, 1},
                          .rimWidth = 16,
                          .gloss = 0.22f};
constexpr Vec2 kCentre = kStick.Centre();
// Emblems are sized as fractions of this, so they scale with the disc; widths given as plain
// numbers do not.
constexpr float kRadius = kStick.Radius();

// The face every striker shares, its knob lit in the rim's colour.
ProceduralArt::DiscStyle Body(Color rim) {
  // Each look gets its own copy to alter, and must do so before Face, which turns the style into a
  // canvas.
  ProceduralArt::DiscStyle style = kStick.Body(rim);
  style.knob = Mix(rim, {1, 1, 1, 1}, 0.5f);
  return style;
}

// The striker's handle: a bright knob in the middle.
void Knob(Canvas& canvas, float radius, Color color) {
  canvas.Glow(kCentre, radius * 2.2f, WithAlpha(color, 0.55f));
  // Drawn second so the core lies over its halo. For Blaze's 0.2 core the halo reaches 0.44 of
  // kRadius, past the 0.34 where the spokes begin.
  canvas.Glow(kCentre, radius, color, 0.7f);
}

// Done through the style alone: the ring and knob are fields set before Face, and nothing is drawn
// on the canvas afterwards.
engine::SurfacePtr Neon() {
  const Color rim{0.15f, 0.85f, 1.0f, 1.0f};
  ProceduralArt::DiscStyle style = Body(rim);
  style.innerRingRadius = 0.5f;
  style.innerRingWidth = 6;
  style.knobRadius = 0.22f;
  return kStick.Face(style).ToSurface();
}

engine::SurfacePtr Blaze() {
  const Color rim{1.0f, 0.42f, 0.08f, 1};
  const Color flame{1.0f, 0.78f, 0.2f, 1};
  Canvas canvas = kStick.Face(Body(rim));
  neon::Spokes(canvas, kCentre, kRadius * 0.34f, kRadius * 0.62f, 12, 90, 5, flame, 7);
  Knob(canvas, kRadius * 0.2f, {1.0f, 0.6f, 0.2f, 1});
  return canvas.ToSurface();
}

engine::SurfacePtr Venom() {
  const Color rim{0.35f, 1.0f, 0.3f, 1};
  ProceduralArt::DiscStyle style = Body(rim);
  style.bodyInner = {0.06f, 0.2f, 0.07f, 1};
  Canvas canvas = kStick.Face(style);
  neon::Polygon(canvas, kCentre, kRadius * 0.56f, 6, 90, 6, rim, 9);
  neon::Polygon(canvas, kCentre, kRadius * 0.3f, 6, 90, 4, Mix(rim, {1, 1, 0.4f, 1}, 0.4f), 6);
  return canvas.ToSurface();
}

engine::SurfacePtr Royal() {
  const Color rim{0.62f, 0.32f, 1.0f, 1};
  const Color gold{1.0f, 0.82f, 0.32f, 1};
  Canvas canvas = kStick.Face(Body(rim));
  canvas.Ring(kCentre, kRadius * 0.78f, 3, WithAlpha(gold, 0.7f), 5, 5);
  // The tips stop at 0.56 of kRadius, clear of the gold ring at 0.78.
  neon::Star(canvas, kCentre, kRadius * 0.56f, kRadius * 0.24f, 5, 90, 5, gold, 8);
  return canvas.ToSurface();
}

engine::SurfacePtr Frost() {
  const Color rim{0.78f, 0.95f, 1.0f, 1};
  ProceduralArt::DiscStyle style = Body(rim);
  style.bodyInner = {0.22f, 0.32f, 0.42f, 1};
  style.bodyOuter = {0.06f, 0.1f, 0.16f, 1};
  style.gloss = 0.3f;
  Canvas canvas = kStick.Face(style);
  neon::Snowflake(canvas, kCentre, kRadius * 0.62f, 5, {0.6f, 0.9f, 1.0f, 1}, 7);
  return canvas.ToSurface();
}

engine::SurfacePtr Pulse() {
  const Color rim{1.0f, 0.18f, 0.52f, 1};
  Canvas canvas = kStick.Face(Body(rim));
  // Radii rise in equal steps of 0.2, which keeps the rings evenly spaced.
  for (float r : {0.24f, 0.44f, 0.64f}) canvas.Ring(kCentre, kRadius * r, 5, Mix(rim, {1, 1, 1, 1}, 0.15f), 8, 8);
  return canvas.ToSurface();
}

engine::SurfacePtr Gilded() {
  const Color gold{1.0f, 0.8f, 0.28f, 1};
  ProceduralArt::DiscStyle style = Body(gold);
  style.bodyInner = {0.2f, 0.15f, 0.06f, 1};
  style.bodyOuter = {0.07f, 0.05f, 0.02f, 1};
  Canvas canvas = kStick.Face(style);
  canvas.Ring(kCentre, kRadius * 0.8f, 4, gold, 6, 6);
  // A cut gem in the middle.
  neon::Polygon(canvas, kCentre, kRadius * 0.4f, 4, 90, 6, {1.0f, 0.93f, 0.6f, 1}, 9);
  // Runs between the gem's left and right corners: four corners counted from 90 degrees put two on
  // the horizontal, at the same 0.4 of kRadius. Change both together.
  canvas.Line({kCentre.x - kRadius * 0.4f, kCentre.y}, {kCentre.x + kRadius * 0.4f, kCentre.y}, 3,
              WithAlpha(gold, 0.8f), 4);
  // Smaller y is higher, so this highlight sits up and to the left. Its offsets add up to 0.26,
  // under the gem's 0.4, which keeps its centre inside the diamond.
  canvas.Glow({kCentre.x - kRadius * 0.12f, kCentre.y - kRadius * 0.14f}, kRadius * 0.16f, {1, 1, 1, 0.8f}, 0.8f);
  return canvas.ToSurface();
}

engine::SurfacePtr Prism() {
  ProceduralArt::DiscStyle style = Body({0.9f, 0.9f, 1.0f, 1});
  style.bodyInner = {0.1f, 0.08f, 0.16f, 1};
  style.bodyOuter = {0.02f, 0.02f, 0.05f, 1};
  // Slimmer than the shared 16, leaving the edge to the coloured ring drawn over it below.
  style.rimWidth = 6;
  style.glowWidth = 22;
  Canvas canvas = kStick.Face(style);
  Color colors[6];
  // Hues run 0, 60, up to 300; 360 would repeat the first. The step, the array size and the count
  // passed to SegmentedRing must change together.
  for (int i = 0; i < 6; ++i) colors[i] = neon::Hue(60.0f * static_cast<float>(i));
  neon::SegmentedRing(canvas, kCentre, kRadius - 9, 14, colors, 6, 6, 90, 16);
  neon::Star(canvas, kCentre, kRadius * 0.5f, kRadius * 0.2f, 6, 90, 4, {0.95f, 0.95f, 1.0f, 1}, 8);
  return canvas.ToSurface();
}

}  // namespace

const std::vector<Look>& StickLooks() {
  // Built once, on the first call, so the returned reference stays valid. It holds only names and
  // function pointers; no face is painted until its painter is called.
  static const std::vector<Look> looks = {{"neon", Neon},   {"blaze", Blaze}, {"venom", Venom},   {"royal", Royal},
                                          {"frost", Frost}, {"pulse", Pulse}, {"gilded", Gilded}, {"prism", Prism}};
  return looks;
}

}  // namespace Quillon::Glidepuck::skins
