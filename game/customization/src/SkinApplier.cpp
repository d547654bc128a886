/*
 * Puts the selected skin of page type_ on the target renderer, on enable and at each select event
 * of that type. Choose is the replaceable step; Apply does the lookup and the write around it.
 */
#include "game/customization/SkinApplier.h"

#include "SkinSource.h"
#include "engine/core/Ref.h"
#include "game/customization/PageView.h"

namespace Quillon::Glidepuck {

void SkinApplier::OnEnable() {
  Apply();
  engine::Ref<SkinApplier> self(this);
  subscription_ = PageView::SelectEvent(type_).AddListener([self] {
    if (SkinApplier* applier = self.Get()) applier->Apply();
  });
}

void SkinApplier::OnDisable() {
  // The token belongs to the event chosen by type_ in OnEnable, so type_ must not change while
  // enabled.
  PageView::SelectEvent(type_).RemoveListener(subscription_);
  subscription_ = 0;
}

SkinApplier::Choice SkinApplier::Choose(const CustomizationWindow&, const PageView& page) const {
  return {page.GetSelectedSprite(), page.SelectedIndex()};
}

void SkinApplier::Apply() {
  CustomizationWindow* store = TheCustomizationWindow();
  if (!store) return;
  const Choice choice = Choose(*store, store->Page(type_));
  shown_ = choice.index;
  if (engine::SpriteRenderer* renderer = Target()) renderer->texture = choice.picture;
}

}  // namespace Quillon::Glidepuck
