// NicerOutline: an outline for interface graphics, eight copies of the mesh
// shifted by `effectDistance` in every direction and painted `effectColor`,
// drawn behind the graphic (the copies come first in the mesh, the untouched
// graphic last). With `useGraphicAlpha` each copy's alpha is the outline's
// times the vertex's own (a faint glyph gets a faint outline). On a best-fit
// label the distance scales with the size the label used.
//
// Setting a property asks the graphic to build its mesh again; a distance is
// clamped to -600..600 on each axis first, and setting the distance already
// held does nothing.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/effects/VertexListModifier.h"

class NicerOutline : public VertexListModifier {
 public:
  engine::Color effectColor() const { return m_EffectColor; }
  void SetEffectColor(engine::Color value);
  // Reference pixels, x right and y up (the default (1, -1) is down and right).
  engine::Vec2 effectDistance() const { return m_EffectDistance; }
  void SetEffectDistance(engine::Vec2 value);
  bool useGraphicAlpha() const { return m_UseGraphicAlpha; }
  void SetUseGraphicAlpha(bool value);

  // Turns n vertices into 9n: eight outline copies, then the original.
  void ModifyVertices(std::vector<engine::UIVertex>& vertices) const override;
  // Moves vertices [start, end) by (x, y) in `color` and appends an unchanged
  // copy of each to the end of the list.
  void ApplyShadow(std::vector<engine::UIVertex>& vertices, engine::Color32 color, int start, int end, float x,
                   float y) const;

 private:
  void AskForRebuild();

  engine::Color m_EffectColor{0, 0, 0, 0.5f};
  engine::Vec2 m_EffectDistance{1, -1};
  bool m_UseGraphicAlpha = true;
};
