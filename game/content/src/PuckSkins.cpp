// Puck faces: a smaller glass disc, each look with its own rim colour and mark.
#include <cmath>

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

// Shared base of all the faces below; a look overrides single fields of the style it gets from
// Body before passing it to Face.
constexpr DiscSkin kPuck{.size = 192,
                         .glow = 40,
                         .tint = 0.2f,
                         .lift = {0.12f, 0.13f, 0.18f, 1},
                         .outer = {0.08f, 0.09f, 0.14f, 1},
                         .rimWidth = 14,
                         .gloss = 0.3f};
// Centre and radius come from the disc itself, so marks placed as fractions of them follow a
// change of its size.
constexpr Vec2 kCentre = kPuck.Centre();
constexpr float kRadius = kPuck.Radius();

engine::SurfacePtr Classic() {
  ProceduralArt::DiscStyle style = kPuck.Body({0.92f, 0.97f, 1.0f, 1.0f});
  style.bodyInner = {0.30f, 0.34f, 0.42f, 1};
  style.bodyOuter = {0.10f, 0.11f, 0.16f, 1};
  style.innerRingRadius = 0.55f;
  style.innerRingWidth = 5;
  return kPuck.Face(style).ToSurface();
}

// The ring and glow are added after Face, so they lie on top of the finished disc.
engine::SurfacePtr Target() {
  const Color rim{0.2f, 0.9f, 1.0f, 1};
  Canvas canvas = kPuck.Face(kPuck.Body(rim));
  canvas.Ring(kCentre, kRadius * 0.52f, 5, rim, 6, 6);
  canvas.Glow(kCentre, kRadius * 0.3f, rim, 0.8f);
  return canvas.ToSurface();
}

engine::SurfacePtr Hazard() {
  const Color rim{1.0f, 0.86f, 0.15f, 1};
  ProceduralArt::DiscStyle style = kPuck.Body(rim);
  style.bodyInner = {0.16f, 0.14f, 0.06f, 1};
  Canvas canvas = kPuck.Face(style);
  // SegmentedRing takes one colour per arc, hence four equal entries.
  const Color marks[4] = {rim, rim, rim, rim};
  // Steps of 90 degrees with a gap of 40 leave arcs of 50. The rotation of 45 puts the first from
  // 65 to 115, centred on the top, so the gaps fall on the diagonals.
  neon::SegmentedRing(canvas, kCentre, kRadius * 0.5f, 10, marks, 4, 40, 45, 6);
  canvas.Glow(kCentre, kRadius * 0.16f, rim, 0.5f);
  return canvas.ToSurface();
}

engine::SurfacePtr Cross() {
  const Color rim{1.0f, 0.25f, 0.8f, 1};
  Canvas canvas = kPuck.Face(kPuck.Body(rim));
  const float arm = kRadius * 0.5f;
  // A quarter of the way to white: green rises from 0.25 to 0.4375, which sets the bars off from
  // the rim.
  const Color bar = Mix(rim, {1, 1, 1, 1}, 0.25f);
  canvas.Line({kCentre.x - arm, kCentre.y}, {kCentre.x + arm, kCentre.y}, 8, bar, 8);
  canvas.Line({kCentre.x, kCentre.y - arm}, {kCentre.x, kCentre.y + arm}, 8, bar, 8);
  return canvas.ToSurface();
}

engine::SurfacePtr Vortex() {
  const Color rim{0.55f, 1.0f, 0.2f, 1};
  Canvas canvas = kPuck.Face(kPuck.Body(rim));
  // Three arms 120 degrees apart. The first has its outer arc from 90 to 170 and its inner from
  // 140 to 200; the overlap of 30 degrees makes them read as one spiral.
  for (int i = 0; i < 3; ++i) {
    float from = 90.0f + 120.0f * static_cast<float>(i);
    canvas.Arc(kCentre, kRadius * 0.5f, 6, from, from + 80, rim, 7);
    canvas.Arc(kCentre, kRadius * 0.26f, 4, from + 50, from + 110, Mix(rim, {1, 1, 1, 1}, 0.3f), 5);
  }
  return canvas.ToSurface();
}

engine::SurfacePtr Ember() {
  const Color rim{1.0f, 0.45f, 0.1f, 1};
  ProceduralArt::DiscStyle style = kPuck.Body(rim);
  style.bodyInner = {0.45f, 0.16f, 0.05f, 1};
  style.bodyOuter = {0.12f, 0.04f, 0.02f, 1};
  Canvas canvas = kPuck.Face(style);
  canvas.Glow(kCentre, kRadius * 0.75f, {1.0f, 0.55f, 0.15f, 0.9f}, 1.0f);
  return canvas.ToSurface();
}

engine::SurfacePtr Galaxy() {
  const Color rim{0.6f, 0.4f, 1.0f, 1};
  ProceduralArt::DiscStyle style = kPuck.Body(rim);
  style.bodyInner = {0.16f, 0.08f, 0.3f, 1};
  style.bodyOuter = {0.04f, 0.02f, 0.1f, 1};
  Canvas canvas = kPuck.Face(style);
  // The fixed seed gives the same stars at every painting, which the caches of finished pictures
  // rely on.
  neon::Scatter scatter(7);
  for (int i = 0; i < 9; ++i) {
    // Distance, angle and glow size are drawn in this order for each star; adding or moving a draw
    // changes all the stars after it. The distance stays between 0.062 and 0.62 of the radius.
    float r = kRadius * 0.62f * scatter.Range(0.1f, 1.0f);
    // A full turn in radians, as it goes straight to cos and sin, unlike the degrees of the neon
    // helpers.
    float a = scatter.Range(0, 6.2832f);
    Vec2 at{kCentre.x + std::cos(a) * r, kCentre.y + std::sin(a) * r};
    canvas.Glow(at, scatter.Range(4, 8), {0.9f, 0.85f, 1.0f, 1}, 1.0f);
  }
  canvas.Glow(kCentre, kRadius * 0.4f, WithAlpha({0.8f, 0.5f, 1.0f, 1}, 0.5f));
  return canvas.ToSurface();
}

engine::SurfacePtr Prism() {
  ProceduralArt::DiscStyle style = kPuck.Body({0.9f, 0.9f, 1.0f, 1});
  // Thinner than the usual 14, leaving room for the coloured ring that serves as the rim.
  style.rimWidth = 5;
  style.glowWidth = 26;
  style.bodyInner = {0.14f, 0.12f, 0.2f, 1};
  Canvas canvas = kPuck.Face(style);
  Color colors[6];
  for (int i = 0; i < 6; ++i) colors[i] = neon::Hue(60.0f * static_cast<float>(i));
  // Six hues 60 degrees apart, one per arc of 52 degrees. The first, red, runs from 94 to 146,
  // just left of the top.
  neon::SegmentedRing(canvas, kCentre, kRadius - 8, 12, colors, 6, 8, 90, 14);
  canvas.Glow(kCentre, kRadius * 0.3f, {1, 1, 1, 0.9f}, 0.9f);
  return canvas.ToSurface();
}

}  // namespace

// Must return the same vector every time: SkinArt tells the catalogues apart by address and keeps
// pointers to entries. The names go into its texture keys, and the painters are only stored here,
// not run.
const std::vector<Look>& PuckLooks() {
  static const std::vector<Look> looks = {{"classic", Classic}, {"target", Target}, {"hazard", Hazard},
                                          {"cross", Cross},     {"vortex", Vortex}, {"ember", Ember},
                                          {"galaxy", Galaxy},   {"prism", Prism}};
  return looks;
}

}  // namespace Quillon::Glidepuck::skins
