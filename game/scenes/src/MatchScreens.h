// The screens of a match in progress: the dark cover between the table and
// the screens ("Black"), the goal banner, the score bar with its pause
// button, the pause screen and the continue offer.
#pragma once

#include "engine/core/SceneObject.h"
#include "game/match/Gamefield.h"
#include "game/match/GoalPanel.h"
#include "game/screens/CameraFader.h"
#include "game/screens/ContinueWindow.h"
#include "game/screens/InGameWindow.h"
#include "game/screens/PauseWindow.h"

namespace Quillon::Glidepuck::inmatch {

// The cover over the table, dark until "Black" is cleared.
CameraFader& BuildFader(engine::SceneObject& canvas);
// The "GOAL!" banner; its clip's start and end events fade the table through
// `fader` and end the goal pause of `field`.
GoalPanel& BuildGoalBanner(engine::SceneObject& canvas, engine::Ref<CameraFader> fader, engine::Ref<Gamefield> field);
InGameWindow& BuildInGameWindow(engine::SceneObject& canvas);
PauseWindow& BuildPauseWindow(engine::SceneObject& canvas);
ContinueWindow& BuildContinueWindow(engine::SceneObject& canvas);

}  // namespace Quillon::Glidepuck::inmatch
