#include "game/content/GameArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/render/ProceduralArt.h"
#include "engine/render/TextureCache.h"
#include "game/content/SkinArt.h"

namespace Quillon::Glidepuck {
namespace {

using engine::Color;
using engine::ProceduralArt;
using engine::Vec2;

// Three fixed decimals make equal colours give equal text: {0.35, 0.95, 1} becomes
// "0.350,0.950,1.000". Alpha is not part of the key, so colours that differ only in alpha share
// one.
std::string ColorKey(Color c) {
  char key[64];
  std::snprintf(key, sizeof key, "%.3f,%.3f,%.3f", c.r, c.g, c.b);
  return key;
}

// ColorKey with the alpha too, for pictures painted in a see-through colour.
std::string ColorAlphaKey(Color c) {
  char alpha[16];
  std::snprintf(alpha, sizeof alpha, ",%.3f", c.a);
  return ColorKey(c) + alpha;
}

Color Dim(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// A picture of the game's art, kept on disk between runs when the run keeps pictures.
const engine::Texture* Kept(const std::string& name, const engine::TextureCache::SurfaceFactory& paint) {
  // Paint functions capture their inputs by value, so they hold no reference to a getter's
  // arguments.
  return engine::TextureCache::Shared().GetKept(name, GameArt::PainterVersion(), paint);
}

// The puck's look; widths in pixels at `scale` 1 (a 192 px picture).
ProceduralArt::DiscStyle PuckStyle(float scale) {
  ProceduralArt::DiscStyle style;
  style.rim = SidePalette::Puck;
  style.bodyInner = {0.30f, 0.34f, 0.42f, 1};
  style.bodyOuter = {0.10f, 0.11f, 0.16f, 1};
  style.rimWidth = 14 * scale;
  style.glowWidth = 40 * scale;
  style.innerRingRadius = 0.55f;
  style.innerRingWidth = 5 * scale;
  style.gloss = 0.3f;
  return style;
}

// The table's ambient light at a tenth of its size, so that stretched over a
// wide screen it reads as the table's glow going on past its rails.
engine::SurfacePtr PaintTableBackdrop() {
  const int w = 72, h = 128;
  // Converts lengths given for a 540-wide table to this canvas: 72 / 540 is about 0.133, so the
  // 620 glow below reaches about 83 px, past the canvas's edges.
  const float k = w / 540.0f;
  ProceduralArt::Canvas canvas(w, h);
  canvas.FillGradient({0.03f, 0.045f, 0.1f, 1}, {0.018f, 0.027f, 0.07f, 1});
  const Vec2 centre{w / 2.0f, h / 2.0f};
  canvas.Glow(centre, 620 * k, {0.12f, 0.22f, 0.45f, 0.42f});
  // The two side glows mirror each other about the middle, since 0.22 + 0.78 = 1; move one and the
  // other has to follow.
  canvas.Glow({centre.x, h * 0.22f}, 360 * k, Dim(SidePalette::Top, 0.10f));
  canvas.Glow({centre.x, h * 0.78f}, 360 * k, Dim(SidePalette::Bottom, 0.10f));
  return canvas.ToSurface();
}

}  // namespace

const std::string& GameArt::PainterVersion() {
  // The build supplies the macro; the string is made once, on the first call, so the returned
  // reference stays valid.
  static const std::string version = GLIDEPUCK_PAINTER_VERSION;
  return version;
}

const engine::Texture* GameArt::TableBackdrop() {
  return Kept("table-backdrop", PaintTableBackdrop);
}

// The first look in the catalogue is the default, so reordering that list changes the table shown
// here.
const engine::Texture* GameArt::Table() { return SkinArt::Table(SkinArt::TableLooks().front()); }

const engine::Texture* GameArt::Striker(Color rim) {
  return Kept("striker:" + ColorKey(rim), [rim] {
    ProceduralArt::DiscStyle style;
    style.rim = rim;
    // A rim of {1, 0.5, 0} gives a dark middle of {0.27, 0.16, 0.08}; the added part keeps a black
    // rim's body from being pure black.
    style.bodyInner = {rim.r * 0.22f + 0.05f, rim.g * 0.22f + 0.05f, rim.b * 0.22f + 0.08f, 1};
    style.bodyOuter = {0.03f, 0.04f, 0.08f, 1};
    style.rimWidth = 16;
    style.glowWidth = 34;
    style.innerRingRadius = 0.5f;
    style.innerRingWidth = 6;
    style.knobRadius = 0.22f;
    // Halfway from the rim colour to white, so the knob stays brighter than the body: a channel of
    // 0 becomes 0.5.
    style.knob = {rim.r * 0.5f + 0.5f, rim.g * 0.5f + 0.5f, rim.b * 0.5f + 0.5f, 1};
    style.gloss = 0.22f;
    return ProceduralArt::Disc(256, style);
  });
}

const engine::Texture* GameArt::Puck() { return SkinArt::Puck(SkinArt::PuckLooks().front()); }

// Paints anew on each call and bypasses the cache. All lengths are multiplied by k, so the layout
// is the same at any size: at 64 px k is 0.25 and the tile's corner radius is 11 px.
engine::SurfacePtr GameArt::Icon(int size) {
  const float s = static_cast<float>(size), k = s / 256.0f;  // drawn at 256 px, scaled
  ProceduralArt::Canvas canvas(size, size);
  // A rounded tile of the table: dark ice, a glowing rim, the two goal creases.
  ProceduralArt::PanelStyle tile;
  tile.fillTop = {0.05f, 0.07f, 0.15f, 1};
  tile.fillBottom = {0.02f, 0.03f, 0.08f, 1};
  tile.border = {0.55f, 0.75f, 1.0f, 0.8f};
  tile.cornerRadius = 44 * k;
  tile.borderWidth = 4 * k;
  tile.glowWidth = 8 * k;
  // The inset of 10 leaves room for the tile's glow of 8 inside the picture.
  canvas.RoundedRect({10 * k, 10 * k, s - 20 * k, s - 20 * k}, tile);
  const Vec2 centre{s / 2, s / 2};
  canvas.Glow(centre, 120 * k, {0.12f, 0.22f, 0.45f, 0.5f});
  canvas.Line({34 * k, centre.y}, {s - 34 * k, centre.y}, 3 * k, {0.6f, 0.7f, 1.0f, 0.35f}, 8 * k);
  // Angles 0 to 180 cover the half above the centre, so the top crease uses 180 to 360 and both
  // bulge into the table.
  canvas.Arc({centre.x, 14 * k}, 44 * k, 6 * k, 180, 360, Dim(SidePalette::Top, 0.95f), 12 * k);
  canvas.Arc({centre.x, s - 14 * k}, 44 * k, 6 * k, 0, 180, Dim(SidePalette::Bottom, 0.95f), 12 * k);
  // The neon puck in the middle.
  ProceduralArt::DiscStyle puck = PuckStyle(k);
  // Replaces the style's own 40 * k, which would spread nearly as wide as the puck's radius of 50
  // * k.
  puck.glowWidth = 18 * k;
  canvas.Disc(centre, 50 * k, puck);
  return canvas.ToSurface();
}

const engine::Texture* GameArt::Shade() {
  return Kept("shade", [] {
    constexpr int kSize = 128;
    engine::SurfacePtr disc(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32));
    if (!disc) return disc;
    for (int y = 0; y < kSize; ++y) {
      auto* row = static_cast<Uint8*>(disc->pixels) + static_cast<size_t>(y) * disc->pitch;
      for (int x = 0; x < kSize; ++x) {
        const float u = Vec2::Distance({x + 0.5f, y + 0.5f}, {kSize / 2.0f, kSize / 2.0f}) / (kSize / 2.0f);
        const float t = std::clamp((u - 0.5f) / 0.5f, 0.0f, 1.0f);
        row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
        row[x * 4 + 3] = static_cast<Uint8>(std::lround((1 - t * t * (3 - 2 * t)) * 255));
      }
    }
    return disc;
  });
}

const engine::Texture* GameArt::Halo() {
  return Kept("halo", [] { return ProceduralArt::Glow(128, {1, 1, 1, 1}, 0.15f); });
}

const engine::Texture* GameArt::Halo(Color tint) {
  // The white halo's core is white already; a tinted one keeps to its tint.
  return Kept("halo:" + ColorAlphaKey(tint), [tint] { return ProceduralArt::Glow(128, tint, 0); });
}

const engine::Texture* GameArt::Spark() {
  return Kept("spark", [] { return ProceduralArt::Spark(64, {1, 1, 1, 1}, 0.6f); });
}

const engine::Texture* GameArt::Bar() {
  return Kept("bar", [] { return ProceduralArt::Line(256, 10, {1, 1, 1, 1}, 24); });
}

const engine::Texture* GameArt::Padlock() {
  return Kept("padlock", [] {
    ProceduralArt::Canvas canvas(96, 96);
    const Color metal{0.85f, 0.88f, 1.0f, 1.0f};
    // The shackle over the body, then the body with its keyhole.
    canvas.Arc({48, 42}, 17, 6, 0, 180, metal, 6);
    // The legs start at the arc's ends, 48 - 17 = 31 and 48 + 17 = 65, and run to y 50, past the
    // body's top at 48. The body is painted afterwards and covers their ends.
    canvas.Line({31, 42}, {31, 50}, 6, metal, 6);
    canvas.Line({65, 42}, {65, 50}, 6, metal, 6);
    ProceduralArt::PanelStyle body;
    body.fillTop = {0.16f, 0.18f, 0.3f, 1};
    body.fillBottom = {0.08f, 0.09f, 0.18f, 1};
    body.border = metal;
    body.borderWidth = 5;
    body.glowWidth = 8;
    body.cornerRadius = 8;
    canvas.RoundedRect({22, 48, 52, 38}, body);
    canvas.Glow({48, 64}, 7, metal, 0.6f);
    canvas.Line({48, 66}, {48, 75}, 4, metal, 3);
    return canvas.ToSurface();
  });
}

const engine::Texture* GameArt::Diamond() {
  return Kept("diamond", [] {
    ProceduralArt::Canvas canvas(128, 128);
    const Color gem{0.35f, 0.95f, 1.0f, 1.0f};
    const Color facet{0.6f, 0.95f, 1.0f, 0.75f};
    // Crown and pavilion of a cut gem, drawn as neon strokes.
    const Vec2 tl{34, 38}, tr{94, 38}, l{18, 56}, r{110, 56}, bottom{64, 112};
    // Painted first so the strokes lie over it. The outline is symmetric about x = 64; shift a
    // point on one side and its partner has to move as well.
    canvas.Glow({64, 64}, 60, {0.2f, 0.8f, 1.0f, 0.35f});
    canvas.Line(tl, tr, 5, gem, 8);
    canvas.Line(tl, l, 5, gem, 8);
    canvas.Line(tr, r, 5, gem, 8);
    canvas.Line(l, r, 4, facet, 6);
    canvas.Line(l, bottom, 5, gem, 8);
    canvas.Line(r, bottom, 5, gem, 8);
    // The inner facets bend at y 56, on the line from l to r, and then meet at the bottom tip.
    canvas.Line({52, 38}, {44, 56}, 3, facet, 4);
    canvas.Line({76, 38}, {84, 56}, 3, facet, 4);
    canvas.Line({44, 56}, bottom, 3, facet, 4);
    canvas.Line({84, 56}, bottom, 3, facet, 4);
    canvas.Glow({50, 46}, 10, {1, 1, 1, 0.8f}, 0.6f);
    return canvas.ToSurface();
  });
}

const engine::Texture* GameArt::RoundButton(Color rim) {
  return Kept("round:" + ColorKey(rim), [rim] {
    ProceduralArt::DiscStyle style;
    style.rim = rim;
    style.bodyInner = {0.10f, 0.13f, 0.24f, 0.92f};
    style.bodyOuter = {0.05f, 0.06f, 0.14f, 0.92f};
    style.rimWidth = 9;
    style.glowWidth = 22;
    // Zero radii leave out the inner ring and the knob.
    style.innerRingRadius = 0;
    style.knobRadius = 0;
    style.gloss = 0.12f;
    return ProceduralArt::Disc(160, style);
  });
}

namespace {
ProceduralArt::PanelStyle PanelLook(Color border, int shortSide) {
  ProceduralArt::PanelStyle style;
  style.border = border;
  style.glowWidth = 10;
  style.borderWidth = 4;
  // Keeps the corner and the glow within half the short side: 64 gives 32 - 10 - 2 = 20, and from
  // 84 up the radius stays at 30.
  style.cornerRadius = std::min(30.0f, shortSide / 2.0f - style.glowWidth - 2);
  return style;
}
}  // namespace

// Painted at its exact size, so each width and height is a picture of its own. The height is taken
// as the short side when the corner radius is chosen.
const engine::Texture* GameArt::Panel(Color border, int width, int height) {
  std::string name = "panel:" + ColorKey(border) + ":" + std::to_string(width) + "x" + std::to_string(height);
  return Kept(name, [border, width, height] {
    return ProceduralArt::RoundedRect(width, height, PanelLook(border, height));
  });
}

GameArt::SlicedPicture GameArt::SlicedPanel(Color border, int shortSide, Color under) {
  const ProceduralArt::PanelStyle style = PanelLook(border, shortSide);
  // Corners hold the glow and the rounded border; a few stretchable pixels between them.
  const int slice = static_cast<int>(std::ceil(style.glowWidth + std::max(style.cornerRadius, 0.0f) + 2));
  const int size = 2 * slice + 8;
  std::string name = "sliced-panel:" + ColorKey(border) + ":" + std::to_string(slice);
  if (under.a <= 0) {
    return {Kept(name, [style, size] { return ProceduralArt::RoundedRect(size, size, style); }), static_cast<float>(slice)};
  }
  name += ":over:" + ColorAlphaKey(under);
  const engine::Texture* texture = Kept(name, [style, size, under] {
    // As ProceduralArt::RoundedRect lays it out, over the colour beneath.
    ProceduralArt::Canvas canvas(size, size);
    canvas.FillGradient(under, under);
    const float inset = style.glowWidth + 1;
    canvas.RoundedRect({inset, inset, size - 2 * inset, size - 2 * inset}, style);
    engine::SurfacePtr surface = canvas.ToSurface();
    // Through the panel's inside, glass over the veil, the screens beneath
    // showed by a couple of percent: it is made solid there, so a software
    // renderer copies it instead of blending every pixel.
    const float inside = 1 - (1 - std::min(style.fillTop.a, style.fillBottom.a)) * (1 - under.a);
    const int solidFrom = static_cast<int>(std::floor(inside * 255));
    for (int y = 0; y < surface->h; ++y) {
      Uint8* row = static_cast<Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
      for (int x = 0; x < surface->w; ++x) {
        if (row[x * 4 + 3] >= solidFrom) row[x * 4 + 3] = 255;  // RGBA32: alpha last
      }
    }
    return surface;
  });
  return {texture, static_cast<float>(slice)};
}

}  // namespace Quillon::Glidepuck
