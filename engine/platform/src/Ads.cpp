#include "engine/platform/Ads.h"

#include "engine/core/EngineContext.h"
#include "engine/platform/DesktopAds.h"

namespace engine {
namespace {

// The run's SDK, dropped when the run ends.
struct InstalledAds {
  std::unique_ptr<AdNetworkSdk> sdk;
};

std::unique_ptr<AdNetworkSdk>& Installed() { return EngineContext::Current("the ad network").Get<InstalledAds>().sdk; }

}  // namespace

std::string ToString(AdShowResult result) {
  switch (result) {
    case AdShowResult::Failed: return "Failed";
    case AdShowResult::Skipped: return "Skipped";
    case AdShowResult::Finished: return "Finished";
  }
  return std::to_string(static_cast<int>(result));
}

AdNetworkSdk& Ads() {
  auto& sdk = Installed();
  if (!sdk) sdk = std::make_unique<DesktopAds>();
  return *sdk;
}

void InstallAds(std::unique_ptr<AdNetworkSdk> sdk) {
  if (!sdk && !EngineContext::Find()) return;  // no run: nothing to put back
  // The old SDK goes first, so its overlay lets go of the game before the new one starts.
  Installed().reset();
  Installed() = sdk ? std::move(sdk) : std::make_unique<DesktopAds>();
}

}  // namespace engine
