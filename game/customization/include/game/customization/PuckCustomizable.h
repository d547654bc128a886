// PuckCustomizable: dresses the puck in the chosen puck skin.
//
// Contract: when enabled, and again each time a puck is chosen on the
// customization screen, the renderer shows the puck page's chosen picture
// (none when no puck is chosen). It follows PageView::SelectPuck only while
// enabled. Without a customization screen in the scene it leaves the picture.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Quillon::Glidepuck {

class PuckCustomizable : public engine::Component {
 public:
  // Designer data: the puck's face.
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  void OnEnable() override;
  void OnDisable() override;
  // The puck skin shown, or -1 (none chosen, or not applied yet).
  int32_t ShownIndex() const { return shown_; }

 private:
  void Apply();
  engine::Event<>::Token subscription_ = 0;
  int32_t shown_ = -1;
};

}  // namespace Quillon::Glidepuck
