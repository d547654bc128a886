#include "OneGoalAssets.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Quillon::Glidepuck::Soak {

namespace fs = std::filesystem;

std::string MakeOneGoalAssets(const std::string& game, const fs::path& work) {
  const fs::path source = fs::canonical(fs::path(game).parent_path() / "assets");
  const fs::path assets = work / "assets";
  fs::copy(source, assets, fs::copy_options::recursive);
  const fs::path match = assets / "match.json";
  std::ifstream in(match);
  std::stringstream text;
  text << in.rdbuf();
  std::string json = text.str();
  const std::string list = "\"goalCounts\": [";
  const size_t at = json.find(list);
  if (at == std::string::npos) throw std::runtime_error(match.string() + " has no goalCounts list");
  json.insert(at + list.size(), "1, ");
  std::ofstream(match, std::ios::trunc) << json;
  return assets.string();
}

}  // namespace Quillon::Glidepuck::Soak
