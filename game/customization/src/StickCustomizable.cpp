#include "game/customization/StickCustomizable.h"

#include "game/customization/CustomizationWindow.h"
#include "game/customization/PageView.h"
#include "game/foundation/GameFlow.h"

namespace Quillon::Glidepuck {

SkinApplier::Choice StickCustomizable::Choose(const CustomizationWindow& store, const PageView& page) const {
  GameFlow* flow = GameFlow::Instance();
  if (!flow || flow->gameType != GameType::PlayerVsPlayer) return SkinApplier::Choose(store, page);
  const int32_t stick = firstPlayer ? store.Player1Stick : store.Player2Stick;
  // Both on one stick: the top player's wears it in the top side's colour.
  const bool rival = !firstPlayer && stick == store.Player1Stick;
  return {rival ? page.GetRivalSprite(stick) : page.GetRealObjSprite(stick),
          stick >= 0 && stick < page.CountItems() ? stick : -1};
}

}  // namespace Quillon::Glidepuck
