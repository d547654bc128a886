// PuckCustomizable: dresses the puck in the chosen puck skin.
//
// Contract: a SkinApplier of the puck page. When enabled, and again each time
// a puck is chosen on the customization screen, the renderer shows the page's
// chosen picture (none when no puck is chosen).
#pragma once

#include "engine/core/Ref.h"
#include "game/customization/SkinApplier.h"

namespace Quillon::Glidepuck {

class PuckCustomizable : public SkinApplier {
 public:
  // Designer data: the puck's face.
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  PuckCustomizable() : SkinApplier(CustomizationType::Puck) {}

 protected:
  engine::SpriteRenderer* Target() const override { return spriteRenderer.Get(); }
};

}  // namespace Quillon::Glidepuck
