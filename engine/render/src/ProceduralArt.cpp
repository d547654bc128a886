#include "engine/render/ProceduralArt.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kMaxSide = 8192;
constexpr Color kWhite{1, 1, 1, 1};

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Rises from 0 to 1 with no slope at either end, so a fade starts and stops without a visible
// crease. The edges must differ, as their difference is the divisor.
float SmoothStep(float edge0, float edge1, float v) {
  float t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Neon halo over u = distance / extent in 0..1: a tight bright part and a
// wide soft part, eased to exactly zero at u = 1.
float HaloFalloff(float u) {
  if (u >= 1) return 0;
  u = std::max(u, 0.0f);
  // The weights add up to 1 at u = 0. By u = 0.5 the tight part is down to 0.03 and the wide one
  // gives 0.17, about 0.2 together.
  float g = 0.62f * std::exp(-u * u * 12.0f) + 0.38f * std::exp(-u * u * 3.2f);
  return g * (1 - SmoothStep(0.55f, 1.0f, u));
}

// Gaussian of a round glow over u = r / radius, zero at u = 1.
float GlowFalloff(float u) {
  if (u >= 1) return 0;
  // The Gaussian alone would still be 0.011 at u = 1, nearly 3 of 255 levels, and leave a faint
  // rim; the easing takes it to zero.
  return std::exp(-u * u * 4.5f) * (1 - SmoothStep(0.6f, 1.0f, u));
}

// Anti-aliased coverage of a shape whose signed distance is `d` pixels.
float Coverage(float d) { return Clamp01(0.5f - d); }

// A rectangle with rounded corners, for its signed distance.
struct RoundedBox {
  RoundedBox(const Rect& rect, float cornerRadius)
      : center(rect.Center()),
        corner(std::clamp(cornerRadius, 0.0f, std::min(rect.width, rect.height) / 2)),
        inner{rect.width / 2 - corner, rect.height / 2 - corner} {}
  // Pixels from `p` to the edge, negative inside.
  float Distance(Vec2 p) const {
    // Symmetry folds the point into one quadrant; q is then its offset from the corner of the
    // straight part.
    Vec2 q{std::fabs(p.x - center.x) - inner.x, std::fabs(p.y - center.y) - inner.y};
    // The first term counts outside the straight part, the second inside it. For a 100 x 40 box
    // with corner 10, inner is 40 x 10 and the centre gives 0 - 10 - 10 = -20, half the height.
    return Vec2{std::max(q.x, 0.0f), std::max(q.y, 0.0f)}.Magnitude() + std::min(std::max(q.x, q.y), 0.0f) - corner;
  }

  Vec2 center;
  float corner;  // radius, at most half the shorter side
  Vec2 inner;    // half size of the straight part
};

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = ab.SqrMagnitude();
  // Clamping to the segment gives lines round ends, and a segment of no length is measured as a
  // point.
  float t = len2 > 0 ? std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return Vec2::Distance(p, a + ab * t);
}

// Also bounds the canvas buffer, which at the largest size holds 8192 x 8192 x 4 floats, 1 GiB.
void CheckSize(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    throw std::invalid_argument("A procedural picture must be 1.." + std::to_string(kMaxSide) +
                                " pixels on each side, not " + std::to_string(width) + " x " +
                                std::to_string(height) + ".");
  }
}

constexpr float kHaloStrength = 0.85f;
constexpr float kTubeCore = 0.55f;  // how white the middle of a neon tube gets

struct Layer {
  Color color{};
  float alpha = 0;
};

// A neon stroke at signed distance `s` from its centre line (negative on the
// inner side): its glow, and the tube with a hot core.
void StrokeLayers(float s, float halfWidth, Color color, float glowOut, float glowIn, Layer& glow, Layer& tube) {
  float d = std::fabs(s);
  float extent = s >= 0 ? glowOut : glowIn;
  // Inside the tube the distance counts as 0, so the glow runs on at full strength beneath the
  // tube's soft edge and no gap shows between them. An extent of 0 turns that side's glow off
  // instead of dividing by it.
  glow = {color, extent > 0 ? kHaloStrength * HaloFalloff(std::max(d - halfWidth, 0.0f) / extent) : 0.0f};
  float t = halfWidth > 0 ? std::min(d / halfWidth, 1.0f) : 1.0f;
  // Whitest on the centre line, falling to the plain colour at the tube's edge.
  Color core = Mix(color, kWhite, kTubeCore * (1 - t * t));
  // Mix also moved the alpha towards white's 1; the stroke keeps its own.
  core.a = color.a;
  // For a half width of 2, coverage is 1 at 1.5 pixels from the line, 0.5 at 2 and 0 at 2.5.
  tube = {core, Coverage(d - halfWidth)};
}

// Lays `c` at `alpha` (times its own alpha) over an opaque colour.
void Paint(Color& base, Color c, float alpha) {
  alpha = Clamp01(alpha * c.a);
  base = {base.r + (c.r - base.r) * alpha, base.g + (c.g - base.g) * alpha, base.b + (c.b - base.b) * alpha, 1};
}

void Paint(Color& base, const Layer& layer) { Paint(base, layer.color, layer.alpha); }

}  // namespace

// ---- Canvas ----------------------------------------------------------------

ProceduralArt::Canvas::Canvas(int width, int height) : Canvas(width, height, 0, height) {}

ProceduralArt::Canvas::Canvas(int width, int height, int firstRow, int endRow) : width_(width), height_(height) {
  CheckSize(width, height);
  heldFirst_ = std::clamp(firstRow, 0, height);
  heldEnd_ = std::clamp(endRow, heldFirst_, height);
  rowFirst_ = heldFirst_;
  rowEnd_ = heldEnd_;
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(heldEnd_ - heldFirst_) * 4, 0.0f);
}

ProceduralArt::Canvas::Box ProceduralArt::Canvas::Clip(float minX, float minY, float maxX, float maxY) const {
  return {std::max(0, static_cast<int>(std::floor(minX))), std::max(rowFirst_, static_cast<int>(std::floor(minY))),
          std::min(width_, static_cast<int>(std::ceil(maxX)) + 1),
          std::min(rowEnd_, static_cast<int>(std::ceil(maxY)) + 1)};
}

void ProceduralArt::Canvas::LimitRows(int first, int end) {
  rowFirst_ = std::clamp(first, heldFirst_, heldEnd_);
  rowEnd_ = std::clamp(end, rowFirst_, heldEnd_);
}

void ProceduralArt::Canvas::Over(int x, int y, Color c, float alpha) {
  alpha = Clamp01(alpha * c.a);
  if (alpha <= 0) return;
  float* p = At(x, y);
  float keep = 1 - alpha;
  p[0] = c.r * alpha + p[0] * keep;
  p[1] = c.g * alpha + p[1] * keep;
  p[2] = c.b * alpha + p[2] * keep;
  p[3] = alpha + p[3] * keep;
}

void ProceduralArt::Canvas::Stroke(int x, int y, float s, float halfWidth, Color color, float glowOut,
                                   float glowIn) {
  Layer glow, tube;
  StrokeLayers(s, halfWidth, color, glowOut, glowIn, glow, tube);
  Over(x, y, glow.color, glow.alpha);
  Over(x, y, tube.color, tube.alpha);
}

void ProceduralArt::Canvas::FillGradient(Color top, Color bottom) {
  fringe_ = bottom;
  for (int y = rowFirst_; y < rowEnd_; ++y) {
    Color c = Mix(top, bottom, height_ > 1 ? static_cast<float>(y) / static_cast<float>(height_ - 1) : 0.0f);
    for (int x = 0; x < width_; ++x) {
      float* p = At(x, y);
      p[0] = c.r * c.a;
      p[1] = c.g * c.a;
      p[2] = c.b * c.a;
      p[3] = c.a;
    }
  }
}

void ProceduralArt::Canvas::Glow(Vec2 center, float radius, Color color, float whiteCore) {
  if (radius <= 0) return;
  fringe_ = color;
  Box b = Clip(center.x - radius, center.y - radius, center.x + radius, center.y + radius);
  // Width of the Gaussian that whitens the middle: at this distance from the centre the whitening
  // is down to 0.61 of whiteCore.
  float coreRadius = radius * 0.18f;
  for (int y = b.y0; y < b.y1; ++y) {
    for (int x = b.x0; x < b.x1; ++x) {
      float r = Vec2::Distance({x + 0.5f, y + 0.5f}, center);
      float a = GlowFalloff(r / radius);
      if (a <= 0) continue;
      Color c = color;
      if (whiteCore > 0) {
        c = Mix(color, kWhite, whiteCore * std::exp(-(r * r) / (2 * coreRadius * coreRadius)));
        c.a = color.a;
      }
      Over(x, y, c, a);
    }
  }
}

void ProceduralArt::Canvas::Ring(Vec2 center, float radius, float thickness, Color color, float outerGlow,
                                 float innerGlow) {
  fringe_ = color;
  float h = thickness / 2;
  // Half the tube, the glow and one pixel for the soft edge; a smaller box would cut the glow off
  // square.
  float reach = radius + h + outerGlow + 1;
  Box b = Clip(center.x - reach, center.y - reach, center.x + reach, center.y + reach);
  for (int y = b.y0; y < b.y1; ++y) {
    for (int x = b.x0; x < b.x1; ++x) {
      // Negative inside the circle, which is how Stroke picks innerGlow there and outerGlow
      // outside.
      float s = Vec2::Distance({x + 0.5f, y + 0.5f}, center) - radius;
      Stroke(x, y, s, h, color, outerGlow, innerGlow);
    }
  }
}

void ProceduralArt::Canvas::Arc(Vec2 center, float radius, float thickness, float fromDegrees, float toDegrees,
                                Color color, float glow) {
  fringe_ = color;
  float h = thickness / 2;
  // The arc runs counter-clockwise from fromDegrees. An end before the start gives a span of 0,
  // and more than a full turn is drawn as one turn.
  float span = std::clamp(toDegrees - fromDegrees, 0.0f, 360.0f);
  auto endpoint = [&](float degrees) {
    float a = degrees * kPi / 180;
    // Minus, because y grows downward in the picture while the angles count counter-clockwise.
    return Vec2{center.x + std::cos(a) * radius, center.y - std::sin(a) * radius};
  };
  Vec2 e0 = endpoint(fromDegrees), e1 = endpoint(toDegrees);
  float reach = radius + h + glow + 1;
  Box b = Clip(center.x - reach, center.y - reach, center.x + reach, center.y + reach);
  for (int y = b.y0; y < b.y1; ++y) {
    for (int x = b.x0; x < b.x1; ++x) {
      Vec2 p{x + 0.5f, y + 0.5f};
      float angle = std::atan2(center.y - p.y, p.x - center.x) * 180 / kPi;
      // How far the pixel lies past the start, brought into 0..360. For an arc from 350 to 380, a
      // pixel at 10 degrees gives -340, then 20, which is within the span of 30.
      float along = std::fmod(angle - fromDegrees, 360.0f);
      if (along < 0) along += 360;
      // Beyond the sweep, the distance to the nearer end point gives the arc round caps.
      float s = along <= span ? Vec2::Distance(p, center) - radius
                              : std::min(Vec2::Distance(p, e0), Vec2::Distance(p, e1));
      Stroke(x, y, s, h, color, glow, glow);
    }
  }
}

void ProceduralArt::Canvas::Line(Vec2 a, Vec2 b, float thickness, Color color, float glow) {
  fringe_ = color;
  float h = thickness / 2;
  float reach = h + glow + 1;
  Box box = Clip(std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach, std::max(a.x, b.x) + reach,
                 std::max(a.y, b.y) + reach);
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      Stroke(x, y, SegmentDistance({x + 0.5f, y + 0.5f}, a, b), h, color, glow, glow);
    }
  }
}

void ProceduralArt::Canvas::Disc(Vec2 center, float radius, const DiscStyle& st) {
  if (radius <= 0) return;
  fringe_ = st.rim;
  float rimHalf = st.rimWidth / 2;
  // The ring and knob radii are fractions of the disc's radius while the widths are pixels: 0.5 on
  // a disc of radius 60 puts the ring at 30.
  float ringRadius = st.innerRingRadius * radius;
  float ringHalf = st.innerRingWidth / 2;
  float ringGlow = st.innerRingWidth * 2.5f;
  float knobRadius = st.knobRadius * radius;
  Color knobEdge = Mix(st.knob, st.rim, 0.6f);
  // Up and to the left of the centre, as a smaller y is higher in the picture.
  Vec2 glossCenter{center.x - radius * 0.32f, center.y - radius * 0.38f};
  float reach = radius + st.glowWidth + 1;
  Box b = Clip(center.x - reach, center.y - reach, center.x + reach, center.y + reach);
  for (int y = b.y0; y < b.y1; ++y) {
    for (int x = b.x0; x < b.x1; ++x) {
      Vec2 p{x + 0.5f, y + 0.5f};
      float r = Vec2::Distance(p, center);
      float d = r - radius;
      // The glow also lies at full strength under the face, so the half-covered pixels of the edge
      // blend with it and not with emptiness.
      if (st.glowWidth > 0) Over(x, y, st.rim, kHaloStrength * HaloFalloff(std::max(d, 0.0f) / st.glowWidth));
      float face = Coverage(d);
      if (face <= 0) continue;
      // The face's own colour, composed opaque and laid down once at the
      // edge's coverage, so the rim meets the glow without a dark seam.
      Color c = Mix(st.bodyInner, st.bodyOuter, std::pow(Clamp01(r / radius), 1.4f));
      // Paint expects an opaque base, so the alpha of the body colours has no effect.
      c.a = 1;
      // Pixels inward from the rim's inner edge; the rim's light then fades out over 0.3 of the
      // radius.
      float inside = -d - st.rimWidth;
      if (inside > 0) Paint(c, st.rim, 0.32f * HaloFalloff(inside / (radius * 0.3f)));
      Layer glow, tube;
      if (ringRadius > 0) {
        StrokeLayers(r - ringRadius, ringHalf, st.rim, ringGlow, ringGlow, glow, tube);
        Paint(c, glow);
        Paint(c, tube);
      }
      if (knobRadius > 0) {
        float kd = r - knobRadius;
        // Light cast outside the knob only, ending at 1.45 times its radius.
        if (kd > 0) Paint(c, st.rim, 0.7f * HaloFalloff(kd / (knobRadius * 0.45f)));
        Paint(c, Mix(st.knob, knobEdge, std::pow(Clamp01(r / knobRadius), 2.0f)), Coverage(kd));
      }
      // The rim runs out to the face's edge: only its inner side is a stroke edge.
      float rs = r - (radius - rimHalf);
      // With no glow extents, only the tube of this stroke is of use; `glow` comes out at alpha 0.
      StrokeLayers(rs, rimHalf, st.rim, 0, 0, glow, tube);
      // Without this the rim would fade towards its outer edge and let the body show through, and
      // the face's coverage would then thin it a second time.
      if (rs > 0) tube.alpha = 1;
      Paint(c, tube);
      // Painted last, so the highlight lies over the ring, the knob and the rim alike.
      if (st.gloss > 0) Paint(c, kWhite, st.gloss * GlowFalloff(Vec2::Distance(p, glossCenter) / (radius * 0.62f)));
      Over(x, y, c, face);
    }
  }
}

void ProceduralArt::Canvas::RoundedRect(const Rect& rect, const PanelStyle& st) {
  // Without a border the fill reaches the edge, so the fill gives the colour for transparent
  // pixels.
  fringe_ = st.borderWidth > 0 ? st.border : st.fillBottom;
  const RoundedBox box(rect, st.cornerRadius);
  float reach = st.glowWidth + 1;
  Box b = Clip(rect.x - reach, rect.y - reach, rect.x + rect.width + reach, rect.y + rect.height + reach);
  for (int y = b.y0; y < b.y1; ++y) {
    for (int x = b.x0; x < b.x1; ++x) {
      Vec2 p{x + 0.5f, y + 0.5f};
      float d = box.Distance(p);
      if (st.glowWidth > 0) Over(x, y, st.border, kHaloStrength * HaloFalloff(std::max(d, 0.0f) / st.glowWidth));
      float face = Coverage(d);
      if (face <= 0) continue;
      // Fill and border composed first (the fill may be translucent, the
      // border is not), then laid down once at the edge's coverage.
      Color fill = Mix(st.fillTop, st.fillBottom, Clamp01((p.y - rect.y) / rect.height));
      float borderCover = 0;
      Color border = st.border;
      if (st.borderWidth > 0) {
        Layer glow, tube;
        // The border lies wholly inside the panel, its centre line half its width in: with a width
        // of 4, bs is 2 at the edge and -2 where the fill begins.
        float bs = d + st.borderWidth / 2;
        StrokeLayers(bs, st.borderWidth / 2, st.border, 0, 0, glow, tube);
        // The outer half counts as fully covered, since the panel's own edge coverage softens that
        // side.
        borderCover = (bs > 0 ? 1.0f : tube.alpha) * tube.color.a;
        border = tube.color;
      }
      // Alpha of the border over the fill: a fill of 0.5 under a half-covering border gives 0.5 +
      // 0.5 * 0.5 = 0.75.
      float alpha = fill.a + (1 - fill.a) * borderCover;
      if (alpha <= 0) continue;
      // Divided by alpha because Over multiplies by it again; alpha is above zero after the check
      // before.
      Color c{(fill.r * fill.a * (1 - borderCover) + border.r * borderCover) / alpha,
              (fill.g * fill.a * (1 - borderCover) + border.g * borderCover) / alpha,
              (fill.b * fill.a * (1 - borderCover) + border.b * borderCover) / alpha, 1};
      Over(x, y, c, face * alpha);
    }
  }
}

void ProceduralArt::Canvas::RoundedOutline(const Rect& rect, float cornerRadius, float thickness, Color color,
                                           float glow) {
  fringe_ = color;
  const RoundedBox box(rect, cornerRadius);
  float h = thickness / 2, reach = h + glow + 1;
  Box b = Clip(rect.x - reach, rect.y - reach, rect.x + rect.width + reach, rect.y + rect.height + reach);
  for (int y = b.y0; y < b.y1; ++y) {
    for (int x = b.x0; x < b.x1; ++x) {
      // The distance to the box's edge serves as the stroke's distance, so half of the thickness
      // falls outside the rectangle.
      Stroke(x, y, box.Distance({x + 0.5f, y + 0.5f}), h, color, glow, glow);
    }
  }
}

Color ProceduralArt::Canvas::PixelAt(int x, int y) const {
  if (x < 0 || y < heldFirst_ || x >= width_ || y >= heldEnd_) return {0, 0, 0, 0};
  const float* p = At(x, y);
  if (p[3] <= 1e-5f) return {fringe_.r, fringe_.g, fringe_.b, 0};
  return {Clamp01(p[0] / p[3]), Clamp01(p[1] / p[3]), Clamp01(p[2] / p[3]), Clamp01(p[3])};
}

SurfacePtr ProceduralArt::Canvas::ToSurface() const {
  SurfacePtr surface;
  WriteRows(surface);
  return surface;
}

void ProceduralArt::Canvas::WriteRows(SurfacePtr& picture) const {
  if (!picture) {
    picture.reset(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32));
    if (!picture) throw std::runtime_error(std::string("Cannot make a picture surface: ") + SDL_GetError());
    if (heldEnd_ - heldFirst_ < height_) SDL_FillRect(picture.get(), nullptr, 0);
  }
  if (picture->w != width_ || picture->h != height_ || picture->format->format != SDL_PIXELFORMAT_RGBA32) {
    throw std::logic_error("A canvas's rows go into a picture of its own size and format");
  }
  SDL_Surface* surface = picture.get();
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
  for (int y = heldFirst_; y < heldEnd_; ++y) {
    Uint8* row = static_cast<Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    for (int x = 0; x < width_; ++x) {
      Color c = PixelAt(x, y);
      row[x * 4 + 0] = byte(c.r);
      row[x * 4 + 1] = byte(c.g);
      row[x * 4 + 2] = byte(c.b);
      row[x * 4 + 3] = byte(c.a);
    }
  }
}

SurfacePtr ProceduralArt::PaintInBands(int width, int height, int bands, void (*draw)(Canvas&)) {
  bands = std::clamp(bands, 1, std::max(height, 1));
  SurfacePtr picture;
  for (int band = 0; band < bands; ++band) {
    Canvas canvas(width, height, height * band / bands, height * (band + 1) / bands);
    draw(canvas);
    canvas.WriteRows(picture);
  }
  return picture;
}

// ---- Single pictures ---------------------------------------------------------

SurfacePtr ProceduralArt::Glow(int size, Color color, float whiteCore) {
  Canvas canvas(size, size);
  canvas.Glow({size / 2.0f, size / 2.0f}, size / 2.0f, color, whiteCore);
  return canvas.ToSurface();
}

SurfacePtr ProceduralArt::Ring(int size, Color color, float thickness, float outerGlow, float innerGlow) {
  Canvas canvas(size, size);
  // Leaves room for the glow and one pixel: size 128 with thickness 4 and a glow of 20 gives a
  // radius of 41, whose glow ends at 63 of 64.
  float radius = size / 2.0f - outerGlow - thickness / 2 - 1;
  canvas.Ring({size / 2.0f, size / 2.0f}, std::max(radius, 0.0f), thickness, color, outerGlow, innerGlow);
  return canvas.ToSurface();
}

SurfacePtr ProceduralArt::Disc(int size, const DiscStyle& style) {
  Canvas canvas(size, size);
  // A glow too wide for the size makes the radius zero or less; Canvas::Disc then draws nothing
  // and the picture stays transparent.
  canvas.Disc({size / 2.0f, size / 2.0f}, size / 2.0f - style.glowWidth - 1, style);
  return canvas.ToSurface();
}

SurfacePtr ProceduralArt::RoundedRect(int width, int height, const PanelStyle& style) {
  Canvas canvas(width, height);
  // Room for the glow on each side; a panel too small for it shrinks to zero instead of turning
  // inside out.
  float inset = style.glowWidth + 1;
  canvas.RoundedRect({inset, inset, std::max(width - 2 * inset, 0.0f), std::max(height - 2 * inset, 0.0f)}, style);
  return canvas.ToSurface();
}

SurfacePtr ProceduralArt::Line(int length, float thickness, Color color, float glow) {
  // Thickness 4 with a glow of 10 gives 26 rows, 13 to each side of the middle, which is exactly
  // the margin below.
  int height = static_cast<int>(std::ceil(thickness + 2 * glow)) + 2;
  Canvas canvas(length, height);
  float margin = thickness / 2 + glow + 1;
  float mid = height / 2.0f;
  // When the margins do not fit in the length, both ends meet in the middle and the line becomes a
  // round dot.
  float x0 = std::min(margin, length / 2.0f), x1 = std::max(length - margin, length / 2.0f);
  canvas.Line({x0, mid}, {x1, mid}, thickness, color, glow);
  return canvas.ToSurface();
}

// Three layers from back to front: a faint wide glow, a four-pointed star when flare is above 0,
// and a small white-hot core that covers the crossing of the streaks.
SurfacePtr ProceduralArt::Spark(int size, Color color, float flare) {
  Canvas canvas(size, size);
  Vec2 c{size / 2.0f, size / 2.0f};
  float radius = size / 2.0f;
  canvas.Glow(c, radius, {color.r, color.g, color.b, color.a * 0.45f});
  if (flare > 0) {
    Color star = Mix(color, kWhite, 0.6f);
    star.a = color.a;
    auto streak = [](float along, float across) {
      float fade = std::max(0.0f, 1 - along);
      // Thin across and fading to zero at the picture's edge. Distances are fractions of the
      // radius, so 0.018 is about 1.15 pixels in a picture 128 wide.
      return std::exp(-(across * across) / (2 * 0.018f * 0.018f)) * fade * fade * fade;
    };
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        float dx = std::fabs(x + 0.5f - c.x) / radius, dy = std::fabs(y + 0.5f - c.y) / radius;
        // The stronger of the two streaks, not their sum, so their crossing is no brighter than
        // either one.
        canvas.Over(x, y, star, Clamp01(flare) * 0.6f * std::max(streak(dx, dy), streak(dy, dx)));
      }
    }
  }
  canvas.Glow(c, radius * 0.34f, color, 1.0f);
  return canvas.ToSurface();
}

}  // namespace engine
