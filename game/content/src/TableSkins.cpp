// Table surfaces: the whole 9:16 table - surface, pattern, rails, centre
// markings, goal creases and face-off dots - in each look's own colours.
// Pixel scale: 96 px per world unit at 540 x 960.
#include <cmath>

#include "NeonShapes.h"
#include "SkinPainters.h"

namespace Quillon::Glidepuck::skins {
namespace {

using engine::Color;
using engine::Vec2;
using neon::Canvas;
using neon::WithAlpha;

constexpr int kWidth = 540, kHeight = 960;
constexpr float kPixelsPerUnit = 96.0f;
constexpr Vec2 kCentre{kWidth / 2.0f, kHeight / 2.0f};

struct TableStyle {
  Color surfaceTop, surfaceBottom;
  Color centreLight;              // the soft light over the middle of the surface
  Color topAccent, bottomAccent;  // each half's light, goal crease and face-off dots
  Color rail;
  Color midline;
  Color centreSpot;
  // Drawn over the surface, under the markings; none for a plain surface.
  void (*pattern)(Canvas&);
};

void Draw(const TableStyle& s, Canvas& canvas) {
  const float w = kWidth, h = kHeight, ppu = kPixelsPerUnit;
  canvas.FillGradient(s.surfaceTop, s.surfaceBottom);
  canvas.Glow(kCentre, 520, s.centreLight);
  canvas.Glow({kCentre.x, h * 0.25f}, 300, WithAlpha(s.topAccent, 0.06f));
  canvas.Glow({kCentre.x, h * 0.75f}, 300, WithAlpha(s.bottomAccent, 0.06f));
  if (s.pattern) s.pattern(canvas);

  const float inset = 10;
  const float mouth = 1.15f * ppu;  // goal mouth half width
  const Color line = s.rail;
  // Side rails.
  canvas.Line({inset, inset + 30}, {inset, h - inset - 30}, 5, line, 14);
  canvas.Line({w - inset, inset + 30}, {w - inset, h - inset - 30}, 5, line, 14);
  // End rails either side of each goal mouth, rounded into the corners.
  canvas.Arc({inset + 30, inset + 30}, 30, 5, 90, 180, line, 14);
  canvas.Arc({w - inset - 30, inset + 30}, 30, 5, 0, 90, line, 14);
  canvas.Arc({inset + 30, h - inset - 30}, 30, 5, 180, 270, line, 14);
  canvas.Arc({w - inset - 30, h - inset - 30}, 30, 5, 270, 360, line, 14);
  canvas.Line({inset + 30, inset}, {kCentre.x - mouth, inset}, 5, line, 14);
  canvas.Line({kCentre.x + mouth, inset}, {w - inset - 30, inset}, 5, line, 14);
  canvas.Line({inset + 30, h - inset}, {kCentre.x - mouth, h - inset}, 5, line, 14);
  canvas.Line({kCentre.x + mouth, h - inset}, {w - inset - 30, h - inset}, 5, line, 14);

  // Centre line and circle.
  canvas.Line({inset + 8, kCentre.y}, {w - inset - 8, kCentre.y}, 4, s.midline, 12);
  canvas.Ring(kCentre, 1.25f * ppu, 4, s.midline, 12, 10);
  canvas.Glow(kCentre, 18, s.centreSpot, 0.4f);

  // Goal creases in each half's colour.
  canvas.Arc({kCentre.x, inset}, 1.55f * ppu, 5, 180, 360, WithAlpha(s.topAccent, 0.75f), 16);
  canvas.Arc({kCentre.x, h - inset}, 1.55f * ppu, 5, 0, 180, WithAlpha(s.bottomAccent, 0.75f), 16);
  canvas.Glow({kCentre.x, inset}, 1.2f * ppu, WithAlpha(s.topAccent, 0.18f));
  canvas.Glow({kCentre.x, h - inset}, 1.2f * ppu, WithAlpha(s.bottomAccent, 0.18f));
  // Face-off dots.
  for (float fx : {-1.6f, 1.6f}) {
    for (float fy : {-2.4f, 2.4f}) {
      canvas.Glow({kCentre.x + fx * ppu, kCentre.y - fy * ppu}, 12,
                  WithAlpha(fy > 0 ? s.topAccent : s.bottomAccent, 0.5f), 0.3f);
    }
  }
}

constexpr Color kCyan{0.15f, 0.85f, 1.0f, 1.0f};
constexpr Color kMagenta{1.0f, 0.25f, 0.75f, 1.0f};

// The default look: a night-blue surface between a magenta and a cyan half.
constexpr TableStyle kMidnight{
    .surfaceTop = {0.035f, 0.05f, 0.11f, 1},
    .surfaceBottom = {0.02f, 0.03f, 0.075f, 1},
    .centreLight = {0.12f, 0.22f, 0.45f, 0.35f},
    .topAccent = kMagenta,
    .bottomAccent = kCyan,
    .rail = {0.55f, 0.75f, 1.0f, 0.55f},
    .midline = {0.6f, 0.7f, 1.0f, 0.35f},
    .centreSpot = {0.7f, 0.8f, 1.0f, 0.6f},
    .pattern = nullptr,
};

// A retro sunset: a violet surface under a pink and orange grid.
void SynthwaveGrid(Canvas& c) {
  const Color grid{1.0f, 0.3f, 0.8f, 0.13f};
  for (float x = 30; x < kWidth; x += 60) c.Line({x, 0}, {x, kHeight}, 1.5f, grid, 4);
  for (float y = 0; y < kHeight; y += 60) c.Line({0, y}, {kWidth, y}, 1.5f, grid, 4);
  c.Glow(kCentre, 200, {1.0f, 0.5f, 0.2f, 0.16f});
}

constexpr TableStyle kSynthwave{
    .surfaceTop = {0.09f, 0.02f, 0.16f, 1},
    .surfaceBottom = {0.16f, 0.02f, 0.14f, 1},
    .centreLight = {0.55f, 0.12f, 0.45f, 0.3f},
    .topAccent = {1.0f, 0.55f, 0.15f, 1},
    .bottomAccent = {1.0f, 0.2f, 0.7f, 1},
    .rail = {1.0f, 0.45f, 0.8f, 0.7f},
    .midline = {1.0f, 0.6f, 0.3f, 0.45f},
    .centreSpot = {1.0f, 0.8f, 0.5f, 0.7f},
    .pattern = SynthwaveGrid,
};

// A deep green rink under a faint honeycomb.
void EmeraldHoneycomb(Canvas& c) {
  const float r = 34, dx = r * 1.5f, dy = r * 1.7320508f;
  const Color comb{0.4f, 1.0f, 0.7f, 0.07f};
  int column = 0;
  for (float x = 0; x < kWidth + r; x += dx, ++column) {
    for (float y = column % 2 ? dy / 2 : 0; y < kHeight + r; y += dy) {
      neon::Polygon(c, {x, y}, r - 3, 6, 0, 1.5f, comb, 3);
    }
  }
}

constexpr TableStyle kEmerald{
    .surfaceTop = {0.02f, 0.09f, 0.07f, 1},
    .surfaceBottom = {0.01f, 0.05f, 0.04f, 1},
    .centreLight = {0.1f, 0.45f, 0.3f, 0.3f},
    .topAccent = {1.0f, 0.85f, 0.3f, 1},
    .bottomAccent = {0.35f, 1.0f, 0.65f, 1},
    .rail = {0.45f, 1.0f, 0.7f, 0.6f},
    .midline = {0.5f, 1.0f, 0.75f, 0.35f},
    .centreSpot = {0.7f, 1.0f, 0.85f, 0.6f},
    .pattern = EmeraldHoneycomb,
};

// Black rock split by glowing cracks, with embers drifting over it.
void InfernoCracks(Canvas& c) {
  neon::Scatter scatter(2024);
  const Color crack{1.0f, 0.35f, 0.08f, 0.22f};
  for (int i = 0; i < 9; ++i) {
    Vec2 at{scatter.Range(20, kWidth - 20), scatter.Range(20, kHeight - 20)};
    float heading = scatter.Range(0, 6.2832f);
    for (int step = 0; step < 6; ++step) {
      heading += scatter.Range(-0.7f, 0.7f);
      Vec2 next{at.x + std::cos(heading) * scatter.Range(18, 40), at.y + std::sin(heading) * scatter.Range(18, 40)};
      c.Line(at, next, 2, crack, 6);
      at = next;
    }
  }
  for (int i = 0; i < 36; ++i) {
    c.Glow({scatter.Range(0, kWidth), scatter.Range(0, kHeight)}, scatter.Range(4, 10),
           {1.0f, scatter.Range(0.3f, 0.7f), 0.1f, 0.5f}, 0.4f);
  }
}

constexpr TableStyle kInferno{
    .surfaceTop = {0.1f, 0.02f, 0.02f, 1},
    .surfaceBottom = {0.05f, 0.01f, 0.01f, 1},
    .centreLight = {0.5f, 0.12f, 0.04f, 0.32f},
    .topAccent = {1.0f, 0.3f, 0.15f, 1},
    .bottomAccent = {1.0f, 0.7f, 0.2f, 1},
    .rail = {1.0f, 0.5f, 0.15f, 0.65f},
    .midline = {1.0f, 0.45f, 0.2f, 0.4f},
    .centreSpot = {1.0f, 0.8f, 0.4f, 0.7f},
    .pattern = InfernoCracks,
};

// Blue ice with frost streaks and white markings.
void ArcticFrost(Canvas& c) {
  neon::Scatter scatter(77);
  for (int i = 0; i < 70; ++i) {
    Vec2 at{scatter.Range(0, kWidth), scatter.Range(0, kHeight)};
    float length = scatter.Range(18, 60);
    c.Line(at, {at.x + length, at.y - length * 0.55f}, 1.2f, {0.85f, 0.95f, 1.0f, scatter.Range(0.06f, 0.16f)}, 3);
  }
  c.Glow({kWidth * 0.2f, kHeight * 0.3f}, 220, {0.6f, 0.9f, 1.0f, 0.08f});
  c.Glow({kWidth * 0.8f, kHeight * 0.72f}, 240, {0.6f, 0.9f, 1.0f, 0.08f});
}

constexpr TableStyle kArctic{
    .surfaceTop = {0.07f, 0.17f, 0.25f, 1},
    .surfaceBottom = {0.03f, 0.09f, 0.15f, 1},
    .centreLight = {0.4f, 0.7f, 0.9f, 0.28f},
    .topAccent = {0.55f, 0.75f, 1.0f, 1},
    .bottomAccent = {0.5f, 1.0f, 0.95f, 1},
    .rail = {0.9f, 0.97f, 1.0f, 0.7f},
    .midline = {0.85f, 0.95f, 1.0f, 0.45f},
    .centreSpot = {1.0f, 1.0f, 1.0f, 0.7f},
    .pattern = ArcticFrost,
};

// A look's drawing: its style over the canvas (or the rows it is limited to).
template <const TableStyle& kStyle>
void DrawLook(Canvas& canvas) {
  Draw(kStyle, canvas);
}

// A look's painter: its style on the whole table, painted a band of rows at
// a time (the pixels the same as painted whole, the memory a band's).
template <const TableStyle& kStyle>
engine::SurfacePtr PaintLook() {
  return engine::ProceduralArt::PaintInBands(kWidth, kHeight, kTableBands, DrawLook<kStyle>);
}

}  // namespace

const std::vector<Look>& TableLooks() {
  static const std::vector<Look> looks = {{"midnight", PaintLook<kMidnight>, DrawLook<kMidnight>},
                                          {"synthwave", PaintLook<kSynthwave>, DrawLook<kSynthwave>},
                                          {"emerald", PaintLook<kEmerald>, DrawLook<kEmerald>},
                                          {"inferno", PaintLook<kInferno>, DrawLook<kInferno>},
                                          {"arctic", PaintLook<kArctic>, DrawLook<kArctic>}};
  return looks;
}

engine::ProceduralArt::Canvas TableBand(int band) {
  return Canvas(kWidth, kHeight, kHeight * band / kTableBands, kHeight * (band + 1) / kTableBands);
}

}  // namespace Quillon::Glidepuck::skins
