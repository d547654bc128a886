#include "ServicesDesign.h"

#include "engine/core/AssetPaths.h"
#include "engine/core/DataFile.h"

namespace Quillon::Glidepuck {

std::string ServicesDesign::DefaultPath() { return engine::AssetPaths::Resolve("services.json"); }

ServicesDesign ServicesDesign::Load(const std::string& path) {
  using engine::DataRange;
  const engine::DataFile file = engine::DataFile::Open(path);
  const engine::DataValue root = file.root();
  ServicesDesign d;
  const engine::DataValue ads = root.Object("ads");
  d.adGameIdAndroid = ads.Text("gameIdAndroid");
  d.adGameIdIos = ads.Text("gameIdIos");
  d.delayBeforeFirstAd = ads.Int("delayBeforeFirstAd", DataRange::AtLeast(0));
  d.delayFromLastAd = ads.Int("delayFromLastAd", DataRange::AtLeast(0));
  d.showAdOnExit = ads.Bool("showAdOnExit");
  const engine::DataValue rating = root.Object("rating");
  d.startingAppForRateUS = rating.Int("startingAppForRateUS", DataRange::AtLeast(0));
  d.storeBaseAddress = rating.Text("storeBaseAddress");
  if (d.storeBaseAddress.rfind("https://", 0) != 0 && d.storeBaseAddress.rfind("http://", 0) != 0) {
    rating.Member("storeBaseAddress").Fail("expected an address starting with https:// or http://, got " +
                                          engine::DataValue::Quote(d.storeBaseAddress));
  }
  const engine::DataValue developer = root.Object("developer");
  d.clearAllOnce = developer.Bool("clearAllOnce");
  d.addedMoney = developer.Bool("addedMoney");
  file.Finish();
  return d;
}

}  // namespace Quillon::Glidepuck
