/*
 * Fills both halves of the design from one file, the rewards from its root and the speeds from a
 * nested object, and calls Finish once both are read.
 */
#include "ComputerDesign.h"

#include "engine/core/AssetPaths.h"

namespace Quillon::Glidepuck {

std::string ComputerDesign::DefaultPath() { return engine::AssetPaths::Resolve("rewards.json"); }

ComputerDesign ComputerDesign::Load(const std::string& path) {
  const engine::DataFile file = engine::DataFile::Open(path);
  const engine::DataValue root = file.root();
  ComputerDesign design{.rewards = AIRewardAsset::Read(root), .speeds = AISpeeds::Read(root.Object("computerSpeed"))};
  file.Finish();
  return design;
}

}  // namespace Quillon::Glidepuck
