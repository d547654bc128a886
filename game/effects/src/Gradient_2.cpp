/*
 * Measures a mesh along y or x and overwrites each vertex colour with a blend between two colours.
 * The range is taken from the expanded triangle stream, but the colours are written to the
 * helper's own vertices, so their number and the triangles stay as they were.
 */
#include "game/effects/Gradient_2.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using engine::Color32;
using engine::UIVertex;

namespace {

// 8-bit linear interpolation, t in 0..1, truncated as 8-bit colour arithmetic does.
Color32 Lerp(Color32 a, Color32 b, float t) {
  // The difference is taken in float, so a falling channel works too: 255 to 0 at t 0.5 is 127.5,
  // stored as 127.
  auto channel = [t](uint8_t from, uint8_t to) {
    return static_cast<uint8_t>(static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t);
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

}  // namespace

void Gradient_2::ModifyMesh(engine::VertexHelper& vh) {
  if (!IsActive() || vh.currentVertCount() == 0) return;
  if (GradientType != Type::Vertical && GradientType != Type::Horizontal) return;
  const bool vertical = GradientType == Type::Vertical;
  std::vector<UIVertex> list;
  vh.GetUIVertexStream(list);
  if (list.empty()) return;
  auto along = [vertical](const UIVertex& v) { return vertical ? v.position.y : v.position.x; };
  float low = along(list[0]), high = low;
  for (const UIVertex& v : list) {
    low = std::min(low, along(v));
    high = std::max(high, along(v));
  }
  const float span = high - low;
  const float scale = span > 0 ? 1 / span : 0;
  UIVertex v;
  for (int i = 0; i < vh.currentVertCount(); ++i) {
    vh.PopulateUIVertex(v, i);
    // With Offset 0.25, a vertex three quarters of the way along gets t = 0.5. Without any extent
    // Offset plays no part.
    const float t = span > 0 ? (along(v) - low) * scale - Offset : 0.0f;
    v.color = Lerp(EndColor, StartColor, std::clamp(t, 0.0f, 1.0f));
    vh.SetUIVertex(v, i);
  }
}
