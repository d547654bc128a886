// MeshModifier: a component that rewrites the mesh of the Graphic on its
// object each time that mesh is built (gradients, outlines). Enabling or
// disabling one asks the graphic to build its mesh again.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Graphic;

class MeshModifier : public Component {
 public:
  // Rewrites `vh` in place; called by the graphic while it builds its mesh.
  virtual void ModifyMesh(VertexHelper& vh) = 0;
  // The graphic on this object, or nullptr.
  Graphic* graphic() const;
  // Enabled on an active object.
  bool IsActive() const { return isActiveAndEnabled(); }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
