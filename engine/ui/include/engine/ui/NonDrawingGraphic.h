// NonDrawingGraphic: an invisible touch area. It builds no vertices and draws
// nothing, yet its rect is hit-tested like any graphic's: it turns on its
// rect's raycastTarget when created, so presses on it reach the handlers on
// its object and above it, and nothing beneath it takes them.
#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

class NonDrawingGraphic : public Graphic {
 public:
  void OnCreate() override;
  void SetVerticesDirty() override {}
  void SetMaterialDirty() override {}

 protected:
  void OnPopulateMesh(VertexHelper& vh) override { vh.Clear(); }
};

}  // namespace engine
