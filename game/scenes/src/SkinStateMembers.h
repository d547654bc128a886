// The skin store's members of the automation script's `state` line:
//   "skins": {"puck": i, "bottom": i, "top": i, "background": i} - the skin
//     each piece on the table shows, null when the piece is absent or shows
//     none of the store's skins (the computer's striker);
//   "unlocked": {"Stick": [...], "Puck": [...], "Background": [...]} - the
//     indices of the items bought (or free), per page.
#pragma once

namespace engine {
class ScriptRunner;
}

namespace Quillon::Glidepuck {

void RegisterSkinStateMembers(engine::ScriptRunner& runner);

}  // namespace Quillon::Glidepuck
