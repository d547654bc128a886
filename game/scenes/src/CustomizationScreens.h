// The skin store and the stick chooser of the game scene, laid out on the
// 1080 x 1920 canvas: the store's tabs, its three scrolling pages of item
// cells (the cell templates "SkinCell_Stick", "SkinCell_Puck",
// "SkinCell_Background") and the chooser's two previews with their arrows.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/customization/ChooseStickSkinWindow.h"
#include "game/customization/CustomizationWindow.h"
#include "CustomizationDesign.h"

namespace Quillon::Glidepuck::store {

// The store, built active (it builds its pages when the scene starts, then hides).
CustomizationWindow& BuildCustomizationWindow(engine::Engine& engine, engine::SceneObject& canvas,
                                              const CustomizationDesign& design);
ChooseStickSkinWindow& BuildChooseStickSkinWindow(engine::SceneObject& canvas);

}  // namespace Quillon::Glidepuck::store
