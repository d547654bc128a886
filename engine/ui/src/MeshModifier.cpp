/*
 * Marks the object's Graphic dirty when a modifier is enabled or disabled, so its next mesh update
 * applies or omits the modifier.
 */
#include "engine/ui/MeshModifier.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* MeshModifier::graphic() const { return gameObject().GetComponent<Graphic>(); }

void MeshModifier::OnEnable() {
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void MeshModifier::OnDisable() {
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace engine
