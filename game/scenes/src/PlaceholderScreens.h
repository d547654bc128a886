// Screens whose own content joins later: a titled panel saying "coming
// soon" with buttons that lead on to a given state.
#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/foundation/HudState.h"
#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck::placeholders {

// A way off a placeholder screen: the button's name, its caption and the
// state it leads to (after the click and the screen closing).
struct Exit {
  std::string name;
  std::string caption;
  HudState next;
};

// A placeholder screen named `name`, titled `title`, with its exits side by side.
WindowPopup& PlainScreen(engine::SceneObject& canvas, const std::string& name, const std::string& title,
                         const std::vector<Exit>& exits);

}  // namespace Quillon::Glidepuck::placeholders
