// StickCustomizable: dresses a striker in a stick skin.
//
// Contract: a SkinApplier of the stick page. When enabled, and again each time
// a stick is chosen on the customization screen, the renderer shows - in a
// two-player match - the stick its player picked on the stick chooser (player
// 1's for the striker with firstPlayer set, player 2's otherwise; player 2's
// in the top side's colour when both picked the same stick), and in any
// other case the stick chosen on the customization screen (none when none is
// chosen).
#pragma once

#include "engine/core/Ref.h"
#include "game/customization/SkinApplier.h"

namespace Quillon::Glidepuck {

class StickCustomizable : public SkinApplier {
 public:
  // Designer data: this striker is player 1's in a two-player match.
  bool firstPlayer = false;
  // Designer data: the striker's face.
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  StickCustomizable() : SkinApplier(CustomizationType::Stick) {}

 protected:
  Choice Choose(const CustomizationWindow& store, const PageView& page) const override;
  engine::SpriteRenderer* Target() const override { return spriteRenderer.Get(); }
};

}  // namespace Quillon::Glidepuck
