// BackgroundCustomizable: covers the table with the chosen background.
//
// Contract: a SkinApplier of the background page. When enabled, and again each
// time a background is chosen on the customization screen, the table surface
// shows the page's chosen picture in play (none when no background is chosen).
#pragma once

#include "engine/core/Ref.h"
#include "game/customization/SkinApplier.h"

namespace Quillon::Glidepuck {

class BackgroundCustomizable : public SkinApplier {
 public:
  // Designer data: the table surface (a world sprite behind the pieces).
  engine::Ref<engine::SpriteRenderer> image;

  BackgroundCustomizable() : SkinApplier(CustomizationType::Background) {}

 protected:
  engine::SpriteRenderer* Target() const override { return image.Get(); }
};

}  // namespace Quillon::Glidepuck
