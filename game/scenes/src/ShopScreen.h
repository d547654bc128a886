// The shop screen of the game scene: the title, four pack tiles in two rows -
// the video pack and the three store packs, each with its diamonds, gift and
// price - and Back.
#pragma once

#include <memory>

#include "engine/core/SceneObject.h"
#include "game/economy/ShopStoreAsset.h"
#include "game/screens/ShopWindow.h"

namespace Quillon::Glidepuck::shop {

ShopWindow& BuildShopScreen(engine::SceneObject& canvas, std::shared_ptr<const ShopStoreAsset> shopData);

}  // namespace Quillon::Glidepuck::shop
