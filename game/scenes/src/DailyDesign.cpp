#include "DailyDesign.h"

#include "engine/core/AssetPaths.h"
#include "engine/core/DataFile.h"

namespace Quillon::Glidepuck {

std::string DailyDesign::DefaultPath() { return engine::AssetPaths::Resolve("daily.json"); }

DailyDesign DailyDesign::Load(const std::string& path) {
  const engine::DataFile file = engine::DataFile::Open(path);
  const engine::DataValue root = file.root();
  DailyDesign d;
  d.checkOnline = root.Bool("checkOnline");
  d.onlineTimeUrl = root.Text("onlineTimeUrl", !d.checkOnline);
  // A reward of nothing would leave the screen with no buttons and no way on.
  for (const engine::DataValue& reward : root.List("dailyRewards")) {
    d.dailyRewards.push_back(reward.AsInt(engine::DataRange::AtLeast(1)));
  }
  file.Finish();
  return d;
}

}  // namespace Quillon::Glidepuck
