#include "game/screens/AIRewardAsset.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Quillon::Glidepuck {

std::string AIRewardAsset::DefaultPath() { return std::string(GLIDEPUCK_ASSETS_DIR) + "/rewards.json"; }

AIRewardAsset AIRewardAsset::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("The reward data \"" + path + "\" cannot be read");
  nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    throw std::runtime_error("The reward data \"" + path + "\" is not a JSON object");
  }
  AIRewardAsset asset;
  auto read = [&](const char* name, int32_t& out) {
    auto it = root.find(name);
    if (it == root.end()) return;
    if (!it->is_number_integer()) {
      throw std::runtime_error("The reward data \"" + path + "\" has a non-integer " + name);
    }
    out = it->get<int32_t>();
  };
  read("easyReward", asset.easyReward);
  read("normalReward", asset.normalReward);
  read("hardReward", asset.hardReward);
  return asset;
}

}  // namespace Quillon::Glidepuck
