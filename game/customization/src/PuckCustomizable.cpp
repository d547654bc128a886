/*
 * Keeps a sprite renderer on the puck skin selected in the customization screen, applying it once
 * on enable and again at each PageView::SelectPuck until disabled.
 */
#include "game/customization/PuckCustomizable.h"

#include "SkinSource.h"
#include "game/customization/PageView.h"

namespace Quillon::Glidepuck {

void PuckCustomizable::OnEnable() {
  Apply();
  engine::Ref<PuckCustomizable> self(this);
  subscription_ = PageView::SelectPuck.AddListener([self] {
    if (PuckCustomizable* applier = self.Get()) applier->Apply();
  });
}

void PuckCustomizable::OnDisable() {
  PageView::SelectPuck.RemoveListener(subscription_);
  subscription_ = 0;
}

void PuckCustomizable::Apply() {
  CustomizationWindow* store = TheCustomizationWindow();
  // With no screen in the scene, shown_ and the renderer's texture both keep their previous
  // values.
  if (!store) return;
  const PageView& page = store->Page(CustomizationType::Puck);
  shown_ = page.SelectedIndex();
  if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->texture = page.GetSelectedSprite();
}

}  // namespace Quillon::Glidepuck
