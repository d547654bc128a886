// Gradient: tints an interface graphic from `bottomColor` at its lowest
// vertex to `topColor` at its highest, multiplying the colours it already has
// (alpha included), each time the graphic's mesh is built.
//
// A mesh whose vertices all sit at one height takes `bottomColor` throughout;
// an empty mesh is left alone.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/MeshModifier.h"

class Gradient : public engine::MeshModifier {
 public:
  engine::Color topColor{1, 1, 1, 1};
  engine::Color bottomColor{0, 0, 0, 1};

  // Rewrites the buffer as a triangle list run through ModifyVertices.
  void ModifyMesh(engine::VertexHelper& vh) override;
  // Tints a triangle list in place.
  void ModifyVertices(std::vector<engine::UIVertex>& vertices) const;
};
