// OneGoalAssets: a copy of the game's designer data that also offers a match
// to one goal, so a scripted shot decides a match.
#pragma once

#include <filesystem>
#include <string>

namespace Quillon::Glidepuck::Soak {

// Copies the assets folder beside `game` into `work`/assets, adds 1 to the
// goal counts on offer, and returns the copy's path. Throws std::runtime_error
// or std::filesystem::filesystem_error naming what went wrong.
std::string MakeOneGoalAssets(const std::string& game, const std::filesystem::path& work);

}  // namespace Quillon::Glidepuck::Soak
