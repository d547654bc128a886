// SkinApplier: puts a skin chosen on the customization screen on a piece of
// the match - the part the puck, stick and background appliers share.
//
// Contract: when enabled, and again each time an item of its kind is chosen
// on the customization screen (PageView::SelectEvent of the kind), the target
// renderer shows the picture Choose() picks: by default the page's chosen
// picture (none when none is chosen). It follows the choice only while
// enabled. Without a customization screen in the scene it leaves the picture.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/SpriteRenderer.h"
#include "game/customization/CustomizationType.h"

namespace Quillon::Glidepuck {

class CustomizationWindow;
class PageView;

class SkinApplier : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // The skin shown, or -1 (none chosen, or not applied yet).
  int32_t ShownIndex() const { return shown_; }

 protected:
  explicit SkinApplier(CustomizationType type) : type_(type) {}

  struct Choice {
    const engine::Texture* picture = nullptr;
    int32_t index = -1;  // the item shown, -1 for none
  };
  // What to show from `page`, the customization screen's page of this kind.
  virtual Choice Choose(const CustomizationWindow& store, const PageView& page) const;
  // The renderer the skin goes on, or nullptr when it has none.
  virtual engine::SpriteRenderer* Target() const = 0;

 private:
  void Apply();
  CustomizationType type_;
  engine::Event<>::Token subscription_ = 0;
  int32_t shown_ = -1;
};

}  // namespace Quillon::Glidepuck
