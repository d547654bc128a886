// StickCustomizable: dresses a striker in a stick skin.
//
// Contract: when enabled, and again each time a stick is chosen on the
// customization screen, the renderer shows - in a two-player match - the stick
// its player picked on the stick chooser (player 1's for the striker with
// firstPlayer set, player 2's otherwise), and in any other case the stick
// chosen on the customization screen (none when none is chosen). It follows
// PageView::SelectStick only while enabled. Without a customization screen in
// the scene it leaves the picture.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Quillon::Glidepuck {

class StickCustomizable : public engine::Component {
 public:
  // Designer data: this striker is player 1's in a two-player match.
  bool firstPlayer = false;
  // Designer data: the striker's face.
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  void OnEnable() override;
  void OnDisable() override;
  // The stick skin shown, or -1 (none chosen, or not applied yet).
  int32_t ShownIndex() const { return shown_; }

 private:
  void Apply();
  engine::Event<>::Token subscription_ = 0;
  int32_t shown_ = -1;
};

}  // namespace Quillon::Glidepuck
