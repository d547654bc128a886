#include "game/effects/Gradient.h"

#include <algorithm>

using engine::Color;
using engine::UIVertex;

void Gradient::ModifyVertices(std::vector<UIVertex>& vertices) const {
  if (!IsActive() || vertices.empty()) return;
  float bottom = vertices[0].position.y, top = bottom;
  for (size_t i = 1; i < vertices.size(); ++i) {
    float y = vertices[i].position.y;
    if (y > top) {
      top = y;
    } else if (y < bottom) {
      bottom = y;
    }
  }
  const float height = top - bottom;
  for (UIVertex& v : vertices) {
    // With heights from 10 to 30, a vertex at 15 gets t = 0.25, a quarter of the way to topColor.
    // A flat mesh skips the division by zero.
    float t = height > 0 ? std::clamp((v.position.y - bottom) / height, 0.0f, 1.0f) : 0.0f;
    Color c{bottomColor.r + (topColor.r - bottomColor.r) * t, bottomColor.g + (topColor.g - bottomColor.g) * t,
            bottomColor.b + (topColor.b - bottomColor.b) * t, bottomColor.a + (topColor.a - bottomColor.a) * t};
    Color own = engine::ToColor(v.color);
    v.color = engine::ToColor32({own.r * c.r, own.g * c.g, own.b * c.b, own.a * c.a});
  }
}
