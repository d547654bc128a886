// VertexListModifier: a mesh modifier that works on the mesh as one triangle
// list - the graphic's vertices are taken out as a list, rewritten by
// ModifyVertices and put back as triangles. Gradient and NicerOutline are
// made this way.
#pragma once

#include <vector>

#include "engine/ui/MeshModifier.h"

class VertexListModifier : public engine::MeshModifier {
 public:
  // Rewrites the buffer as a triangle list run through ModifyVertices; nothing while inactive.
  void ModifyMesh(engine::VertexHelper& vh) final;
  // Rewrites a triangle list in place.
  virtual void ModifyVertices(std::vector<engine::UIVertex>& vertices) const = 0;
};
