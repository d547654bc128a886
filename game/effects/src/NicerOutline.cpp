#include "game/effects/NicerOutline.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"

using engine::Color32;
using engine::UIVertex;
using engine::Vec2;

namespace {
constexpr float kMaxDistance = 600;
}

void NicerOutline::AskForRebuild() {
  if (engine::Graphic* g = graphic()) g->SetVerticesDirty();
}

void NicerOutline::SetEffectColor(engine::Color value) {
  m_EffectColor = value;
  AskForRebuild();
}

void NicerOutline::SetEffectDistance(Vec2 value) {
  // Clamped before the comparison, so asking for 700 while 600 is held counts as no change and
  // costs no rebuild.
  value = {std::clamp(value.x, -kMaxDistance, kMaxDistance), std::clamp(value.y, -kMaxDistance, kMaxDistance)};
  if (value == m_EffectDistance) return;
  m_EffectDistance = value;
  AskForRebuild();
}

void NicerOutline::SetUseGraphicAlpha(bool value) {
  m_UseGraphicAlpha = value;
  AskForRebuild();
}

void NicerOutline::ModifyVertices(std::vector<UIVertex>& vertices) const {
  if (!IsActive()) return;
  float factor = 1;
  if (const auto* label = gameObject().GetComponent<engine::TextLabel>();
      label && label->resizeTextForBestFit && label->resizeTextMaxSize > 1) {
    // A used size of 20 with a maximum of 41 gives 0.5 and halves the distance. The check for a
    // maximum above 1 keeps the divisor at 1 or more.
    factor = static_cast<float>(label->fontSizeUsedForBestFit()) / static_cast<float>(label->resizeTextMaxSize - 1);
  }
  const float dx = m_EffectDistance.x * factor, dy = m_EffectDistance.y * factor;
  const Color32 color = engine::ToColor32(m_EffectColor);
  const Vec2 offsets[8] = {{dx, dy}, {dx, -dy}, {-dx, dy}, {-dx, -dy}, {dx, 0}, {-dx, 0}, {0, dy}, {0, -dy}};
  int start = 0, end = static_cast<int>(vertices.size());
  for (Vec2 offset : offsets) {
    ApplyShadow(vertices, color, start, end, offset.x, offset.y);
    // The next pass takes the copy just appended: 6 vertices are handled as [0, 6), then [6, 12),
    // and end as 54.
    start = end;
    end = static_cast<int>(vertices.size());
  }
}

void NicerOutline::ApplyShadow(std::vector<UIVertex>& vertices, Color32 color, int start, int end, float x,
                               float y) const {
  // A pass appends at most as many vertices as the list holds, so this one reservation covers its
  // loop.
  if (vertices.capacity() < vertices.size() * 2) vertices.reserve(vertices.size() * 2);
  for (int i = start; i < end; ++i) {
    UIVertex v = vertices[static_cast<size_t>(i)];
    vertices.push_back(v);
    v.position.x += x;
    v.position.y += y;
    Color32 c = color;
    if (m_UseGraphicAlpha) {
      // The list still holds the vertex's own alpha, since v is written back only below. Two
      // alphas of 128 give 128 * 128 / 255 = 64.
      c.a = static_cast<uint8_t>(static_cast<int>(color.a) * static_cast<int>(vertices[static_cast<size_t>(i)].color.a) / 255);
    }
    v.color = c;
    vertices[static_cast<size_t>(i)] = v;
  }
}
