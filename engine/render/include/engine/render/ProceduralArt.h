// ProceduralArt: the neon pictures of the game, drawn per pixel into
// surfaces: soft glows, glowing rings, arcs and lines, striker and puck
// bodies, panels and particle sparks.
//
// Shapes are anti-aliased through their signed distance; glows fall off as a
// gaussian and reach full transparency inside the picture, so a sprite never
// shows the edge of its square. Sizes are in pixels of the picture; draw the
// result at any size (textures scale smoothly). Surfaces are 32-bit RGBA,
// straight (not premultiplied) alpha, owned by the caller.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class ProceduralArt {
 public:
  // Looks of a round body (striker, puck): a face with a radial gradient, a
  // neon rim with a glow around it, optional inner ring and centre knob.
  struct DiscStyle {
    Color rim{0.2f, 0.9f, 1.0f, 1.0f};
    Color bodyInner{0.10f, 0.16f, 0.26f, 1.0f};  // face at the centre
    Color bodyOuter{0.03f, 0.05f, 0.10f, 1.0f};  // face at the rim
    float rimWidth = 12;            // px, typical 6..20 at 256 px
    float glowWidth = 30;           // px of glow outside the rim; 0 for none
    float innerRingRadius = 0.58f;  // fraction of the disc radius; 0 for none
    float innerRingWidth = 5;       // px
    float knobRadius = 0;           // fraction of the disc radius; 0 for none
    Color knob{0.9f, 0.98f, 1.0f, 1.0f};
    float gloss = 0.16f;            // specular highlight strength 0..1
  };

  // Looks of a panel or button: a rounded rectangle with a vertical gradient,
  // an optional neon border and glow.
  struct PanelStyle {
    Color fillTop{0.08f, 0.10f, 0.20f, 0.92f};
    Color fillBottom{0.04f, 0.05f, 0.12f, 0.92f};
    Color border{0.2f, 0.9f, 1.0f, 1.0f};
    float cornerRadius = 36;  // px
    float borderWidth = 6;    // px; 0 for none
    float glowWidth = 24;     // px of glow outside the border; 0 for none
  };

  // A drawing surface for composing several shapes (e.g. a table background).
  // Coordinates in pixels, origin top-left, y down; later shapes go on top.
  class Canvas {
   public:
    Canvas(int width, int height);
    // Only the rows from `firstRow` up to `endRow` of a width x height
    // picture: drawing touches them alone (as LimitRows), and WriteRows puts
    // them in their place in the whole picture. A picture painted a band at a
    // time on such canvases needs the memory of one band (a table's whole
    // canvas is 8 MB of floating-point pixels, the picture itself 2 MB).
    Canvas(int width, int height, int firstRow, int endRow);
    int width() const { return width_; }
    int height() const { return height_; }

    // Covers everything with a vertical gradient (opaque backgrounds).
    void FillGradient(Color top, Color bottom);
    // Soft round glow; gaussian falloff, fully transparent at `radius`.
    // `whiteCore` 0..1 whitens the centre (a hot light source).
    void Glow(Vec2 center, float radius, Color color, float whiteCore = 0);
    // Neon ring through `radius` with glows on both sides.
    void Ring(Vec2 center, float radius, float thickness, Color color, float outerGlow, float innerGlow);
    // Part of a ring from `fromDegrees` to `toDegrees` (counter-clockwise on
    // screen from +x), with round ends.
    void Arc(Vec2 center, float radius, float thickness, float fromDegrees, float toDegrees, Color color,
             float glow);
    // Neon segment from a to b with round caps.
    void Line(Vec2 a, Vec2 b, float thickness, Color color, float glow);
    // Round body centred at `center`; `radius` is the outside of the rim.
    void Disc(Vec2 center, float radius, const DiscStyle& style);
    // Rounded rectangle; `rect` is the outside of the border.
    void RoundedRect(const Rect& rect, const PanelStyle& style);
    // Neon outline of a rounded rectangle (a focus frame): the tube runs along
    // `rect`'s edge, glowing `glow` px to both sides; the inside stays clear.
    void RoundedOutline(const Rect& rect, float cornerRadius, float thickness, Color color, float glow);

    // Later drawing touches only the rows from `first` up to `end`, so a
    // picture can be painted a band at a time (each band runs every drawing
    // call, limited to its rows: the pixels come out as painted whole);
    // LimitRows(0, height()) lifts the limit.
    void LimitRows(int first, int end);

    SurfacePtr ToSurface() const;
    // Writes the rows it holds into `picture`, made first (width x height,
    // transparent) when it is empty.
    void WriteRows(SurfacePtr& picture) const;
    // Straight-alpha colour of one pixel (tests).
    Color PixelAt(int x, int y) const;

   private:
    friend class ProceduralArt;
    struct Box {
      int x0, y0, x1, y1;
    };
    Box Clip(float minX, float minY, float maxX, float maxY) const;
    // Lays `color` at coverage `alpha` over the pixel.
    void Over(int x, int y, Color color, float alpha);
    // A neon stroke at signed distance `s` from its centre line (negative on
    // the inner side), glow and tube laid over the pixel.
    void Stroke(int x, int y, float s, float halfWidth, Color color, float glowOut, float glowIn);

    // The stored pixel (x, y); y within the rows held.
    float* At(int x, int y) {
      return &pixels_[(static_cast<size_t>(y - heldFirst_) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    }
    const float* At(int x, int y) const { return const_cast<Canvas*>(this)->At(x, y); }
    int width_, height_;
    int heldFirst_ = 0, heldEnd_ = 0;  // the rows stored
    std::vector<float> pixels_;  // premultiplied RGBA of the rows held
    int rowFirst_ = 0, rowEnd_ = 0;  // the rows drawing may touch (LimitRows)
    Color fringe_{1, 1, 1, 1};   // colour given to fully transparent pixels
  };

  // A width x height picture painted `bands` rows at a time, each band on a
  // canvas of its own (see Canvas): `draw` runs once a band and draws the
  // whole picture, of which each canvas keeps its rows.
  static SurfacePtr PaintInBands(int width, int height, int bands, void (*draw)(Canvas&));

  // Square `size` glow of `color`, fully transparent at the edge.
  static SurfacePtr Glow(int size, Color color, float whiteCore = 0.25f);
  // Square ring whose outer glow ends at the edge.
  static SurfacePtr Ring(int size, Color color, float thickness, float outerGlow, float innerGlow);
  // Square round body; its glow ends at the edge.
  static SurfacePtr Disc(int size, const DiscStyle& style);
  // Panel of width x height whose glow ends at the edge.
  static SurfacePtr RoundedRect(int width, int height, const PanelStyle& style);
  // Horizontal segment `length` wide with round caps, its glow around it;
  // the picture is length x (thickness + 2 glow).
  static SurfacePtr Line(int length, float thickness, Color color, float glow);
  // Soft spark for particles: a hot core and a halo; `flare` 0..1 adds a
  // four-point star (nice on round sparks, not on streaks).
  static SurfacePtr Spark(int size, Color color = {1, 1, 1, 1}, float flare = 0);
};

}  // namespace engine
