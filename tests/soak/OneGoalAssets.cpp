/*
 * Copies a folder of JSON game data and edits one file in the copy, leaving the source folder as
 * it was.
 */
#include "OneGoalAssets.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Quillon::Glidepuck::Soak {

namespace fs = std::filesystem;

std::string MakeOneGoalAssets(const std::string& game, const fs::path& work, bool livelyPuck) {
  const fs::path source = fs::canonical(fs::path(game).parent_path() / "assets");
  const fs::path assets = work / "assets";
  // With no overwrite option this throws if a file is already there, so each call needs a fresh
  // work folder.
  fs::copy(source, assets, fs::copy_options::recursive);
  const fs::path path = assets / "match.json";
  std::ifstream in(path);
  // With exceptions off, a missing file and malformed text both give a discarded value, which the
  // next check reports.
  nlohmann::ordered_json match = nlohmann::ordered_json::parse(in, nullptr, false);
  if (match.is_discarded() || !match.contains("menus") || !match["menus"].contains("goalCounts") ||
      !match["menus"]["goalCounts"].is_array()) {
    throw std::runtime_error(path.string() + " has no menus.goalCounts list");
  }
  auto& counts = match["menus"]["goalCounts"];
  counts.insert(counts.begin(), 1);
  if (livelyPuck) {
    match["puck"]["linearDrag"] = 0.0;
    match["puck"]["bounciness"] = 1.0;
  }
  std::ofstream(path, std::ios::trunc) << match.dump(2);
  return assets.string();
}

}  // namespace Quillon::Glidepuck::Soak
