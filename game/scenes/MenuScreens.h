// The menu screens of the game scene: main menu, mode, difficulty, goal
// count and the cross-promotion banner, laid out on the 1080 x 1920 canvas.
#pragma once

#include "engine/core/SceneObject.h"
#include "game/flow/ChoseModeWindow.h"
#include "game/flow/DifficultyWindow.h"
#include "game/flow/MainMenuWindow.h"
#include "game/flow/NumberOfGoalsWindow.h"
#include "game/flow/VandraBannerWindow.h"

namespace Quillon::Glidepuck::menus {

MainMenuWindow& BuildMainMenu(engine::SceneObject& canvas);
ChoseModeWindow& BuildModeScreen(engine::SceneObject& canvas);
DifficultyWindow& BuildDifficultyScreen(engine::SceneObject& canvas);
// `goalCounts`: the choices offered, in order.
NumberOfGoalsWindow& BuildGoalsScreen(engine::SceneObject& canvas, const std::vector<int>& goalCounts);
VandraBannerWindow& BuildBannerScreen(engine::SceneObject& canvas, const std::string& androidLink,
                                      const std::string& iosLink);

}  // namespace Quillon::Glidepuck::menus
