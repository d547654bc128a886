// Gradient: tints an interface graphic from `bottomColor` at its lowest
// vertex to `topColor` at its highest, multiplying the colours it already has
// (alpha included), each time the graphic's mesh is built.
//
// A mesh whose vertices all sit at one height takes `bottomColor` throughout;
// an empty mesh is left alone.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/effects/VertexListModifier.h"

class Gradient : public VertexListModifier {
 public:
  engine::Color topColor{1, 1, 1, 1};
  engine::Color bottomColor{0, 0, 0, 1};

  // Tints a triangle list in place.
  void ModifyVertices(std::vector<engine::UIVertex>& vertices) const override;
};
