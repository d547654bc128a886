// The game scene's canvas: the cover over the table, the goal banner, every
// screen in drawing order (later ones above earlier ones) and the layer the
// flying rewards cross. A new screen is added in GameCanvas.cpp, in the
// screen list of BuildGameCanvas, and handed to GameWindows there.
#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "CustomizationDesign.h"
#include "DailyDesign.h"
#include "GameManagers.h"
#include "MatchDesign.h"
#include "ServicesDesign.h"
#include "Table.h"
#include "game/economy/ShopStoreAsset.h"

namespace Quillon::Glidepuck {

// Builds the canvas and hands each screen to `managers`.
void BuildGameCanvas(engine::Engine& engine, const MatchDesign& design, const DailyDesign& daily,
                     const ServicesDesign& services, std::shared_ptr<const ShopStoreAsset> shop,
                     const GameManagers& managers, const world::TableGoals& goals,
                     const CustomizationDesign& customization);

}  // namespace Quillon::Glidepuck
