/*
 * Puts the chosen background picture on its renderer when enabled, and again on each background
 * choice that PageView raises until the component is disabled.
 */
#include "game/customization/BackgroundCustomizable.h"

#include "SkinSource.h"
#include "game/customization/PageView.h"

namespace Quillon::Glidepuck {

void BackgroundCustomizable::OnEnable() {
  Apply();
  engine::Ref<BackgroundCustomizable> self(this);
  // The listener goes through a Ref and applies the picture only if the Ref still yields the
  // component.
  subscription_ = PageView::SelectBackground.AddListener([self] {
    if (BackgroundCustomizable* applier = self.Get()) applier->Apply();
  });
}

void BackgroundCustomizable::OnDisable() {
  PageView::SelectBackground.RemoveListener(subscription_);
  subscription_ = 0;
}

void BackgroundCustomizable::Apply() {
  CustomizationWindow* store = TheCustomizationWindow();
  if (!store) return;
  const PageView& page = store->Page(CustomizationType::Background);
  shown_ = page.SelectedIndex();
  if (engine::SpriteRenderer* renderer = image.Get()) renderer->texture = page.GetSelectedSprite();
}

}  // namespace Quillon::Glidepuck
