// OneGoalAssets: a copy of the game's designer data that also offers a match
// to one goal, so a scripted shot decides a match.
#pragma once

#include <filesystem>
#include <string>

namespace Quillon::Glidepuck::Soak {

// Copies the assets folder beside `game` into `work`/assets, puts 1 first
// among the goal counts on offer and returns the copy's path. With
// `livelyPuck` the puck also keeps its speed (no drag, no loss at the walls),
// so it never comes to rest where no striker reaches it and every match ends.
// Throws std::runtime_error or std::filesystem::filesystem_error naming what went wrong.
std::string MakeOneGoalAssets(const std::string& game, const std::filesystem::path& work, bool livelyPuck = false);

}  // namespace Quillon::Glidepuck::Soak
