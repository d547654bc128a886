// The not-enough-diamonds offer of the game scene: over a dim veil, a card
// with the title, how many diamonds are missing, the one pack on offer (the
// video pack or a store pack, each on its own tile, three of them hidden) and
// Close.
#pragma once

#include <memory>

#include "engine/core/SceneObject.h"
#include "game/customization/NotEnoughDiamondsWindow.h"
#include "game/economy/ShopStoreAsset.h"
#include "game/screens/ShopWindow.h"

namespace Quillon::Glidepuck::shop {

NotEnoughDiamondsWindow& BuildNotEnoughDiamondsScreen(engine::SceneObject& canvas,
                                                      std::shared_ptr<const ShopStoreAsset> shopData,
                                                      ShopWindow& shopWindow);

}  // namespace Quillon::Glidepuck::shop
