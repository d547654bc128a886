// BackgroundCustomizable: covers the table with the chosen background.
//
// Contract: when enabled, and again each time a background is chosen on the
// customization screen, the table surface shows the background page's chosen
// picture in play (none when no background is chosen). It follows
// PageView::SelectBackground only while enabled. Without a customization
// screen in the scene it leaves the picture.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Quillon::Glidepuck {

class BackgroundCustomizable : public engine::Component {
 public:
  // Designer data: the table surface (a world sprite behind the pieces).
  engine::Ref<engine::SpriteRenderer> image;

  void OnEnable() override;
  void OnDisable() override;
  // The background shown, or -1 (none chosen, or not applied yet).
  int32_t ShownIndex() const { return shown_; }

 private:
  void Apply();
  engine::Event<>::Token subscription_ = 0;
  int32_t shown_ = -1;
};

}  // namespace Quillon::Glidepuck
