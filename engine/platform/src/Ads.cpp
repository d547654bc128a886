#include "engine/platform/Ads.h"

#include "engine/platform/DesktopAds.h"

namespace engine {
namespace {

std::unique_ptr<AdNetworkSdk>& Installed() {
  static std::unique_ptr<AdNetworkSdk> sdk;
  return sdk;
}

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
  // The old SDK goes first, so its overlay lets go of the game before the new one starts.
  Installed().reset();
  Installed() = sdk ? std::move(sdk) : std::make_unique<DesktopAds>();
}

}  // namespace engine
