#include "game/effects/VertexListModifier.h"

void VertexListModifier::ModifyMesh(engine::VertexHelper& vh) {
  if (!IsActive()) return;
  std::vector<engine::UIVertex> list;
  vh.GetUIVertexStream(list);
  ModifyVertices(list);
  vh.Clear();
  vh.AddUIVertexTriangleStream(list);
}
