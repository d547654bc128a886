#include "game/customization/StickCustomizable.h"

#include "SkinSource.h"
#include "game/customization/PageView.h"
#include "game/foundation/GameFlow.h"

namespace Quillon::Glidepuck {

void StickCustomizable::OnEnable() {
  Apply();
  engine::Ref<StickCustomizable> self(this);
  subscription_ = PageView::SelectStick.AddListener([self] {
    if (StickCustomizable* applier = self.Get()) applier->Apply();
  });
}

void StickCustomizable::OnDisable() {
  PageView::SelectStick.RemoveListener(subscription_);
  subscription_ = 0;
}

void StickCustomizable::Apply() {
  CustomizationWindow* store = TheCustomizationWindow();
  if (!store) return;
  const PageView& page = store->Page(CustomizationType::Stick);
  GameFlow* flow = GameFlow::Instance();
  const engine::Texture* picture = nullptr;
  if (flow && flow->gameType == GameType::PlayerVsPlayer) {
    int32_t stick = firstPlayer ? store->Player1Stick : store->Player2Stick;
    picture = page.GetRealObjSprite(stick);
    shown_ = stick >= 0 && stick < page.CountCells() ? stick : -1;
  } else {
    picture = page.GetSelectedSprite();
    shown_ = page.SelectedIndex();
  }
  if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->texture = picture;
}

}  // namespace Quillon::Glidepuck
