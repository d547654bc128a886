#include "engine/platform/Ads.h"

#include "engine/core/RunService.h"
#include "engine/platform/DesktopAds.h"

namespace engine {
namespace {

// The run's SDK (the desktop's until one is installed), dropped when the run ends.
using RunAds = RunService<AdNetworkSdk, DesktopAds>;
constexpr const char* kWhat = "the ad network";

}  // namespace

std::string ToString(AdShowResult result) {
  switch (result) {
    case AdShowResult::Failed: return "Failed";
    case AdShowResult::Skipped: return "Skipped";
    case AdShowResult::Finished: return "Finished";
  }
  return std::to_string(static_cast<int>(result));
}

AdNetworkSdk& Ads() { return RunAds::Get(kWhat); }

void InstallAds(std::unique_ptr<AdNetworkSdk> sdk) { RunAds::Install(std::move(sdk), kWhat); }

}  // namespace engine
