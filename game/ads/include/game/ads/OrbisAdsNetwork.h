// OrbisAdsNetwork: the adapter for the ad network's SDK (engine::Ads()).
//
// Contract:
// - Made with the network's game id: on a device the SDK does not support it
//   logs "Orbis ad is not Initialized" and stays idle (nothing is ever ready);
//   otherwise it listens to the SDK and initialises it, test mode off.
// - One pending request at a time, interstitial ("video") or rewarded
//   ("rewardedVideo") alike: a new one replaces the stored callbacks. The
//   canceled callback stands for both a skipped and a failed advert. Every
//   result, and every SDK error, clears the stored callbacks.
// - In developer mode a rewarded request that finds a video ready pays at
//   once (inside ShowRewarded) and shows nothing.
// - The show itself runs as a routine on the ad manager's object: it shows
//   at once when the requested placement is ready, else tries again every
//   0.5 s of game time. An advert still waiting when the game has left the
//   screen state it was asked in (a lost match's interstitial once the next
//   match has started) is not shown, and its callbacks are dropped unheard;
//   a newer request replaces a waiting one.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/AdNetworkSdk.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdNetworkInterface.h"

namespace Quillon::Ads {

class OrbisAdsNetwork : public AdNetworkInterface, public engine::AdNetworkListener {
 public:
  static constexpr const char* VideoPlacement = "video";
  static constexpr const char* RewardedPlacement = "rewardedVideo";
  // Seconds of game time between the show routine's tries.
  static constexpr float RetrySeconds = 0.5f;

  AdManager::AdCallbackDeligate rewardedVideoFinishedCallback;
  AdManager::AdCallbackDeligate rewardedVideoFailedCallback;
  AdManager::AdCallbackDeligate rewardedVideoSkippedCallback;

  // `host` runs the show routine.
  OrbisAdsNetwork(const std::string& gameId, AdManager& host);
  ~OrbisAdsNetwork() override;
  OrbisAdsNetwork(const OrbisAdsNetwork&) = delete;
  OrbisAdsNetwork& operator=(const OrbisAdsNetwork&) = delete;

  // The SDK is initialised and its default placement is ready.
  bool HasOrbisVideo();
  // The SDK is initialised and "rewardedVideo" is ready.
  bool HasOrbisRewardedVideo();

  bool ShowRewarded(Callback finished, Callback canceled) override;
  bool ShowFull(Callback finished, Callback canceled) override;
  bool ShowBanner() override { return false; }
  void HideBanner() override {}
  std::string GetName() const override { return "OrbisAds"; }
  bool IsReadyNetwork() override;

  void ClearOrbisCallbacks();
  // Runs the callback a show result stands for, then clears them all.
  void OrbisAdCallback(engine::AdShowResult result);

  void OnAdsReady(const std::string& placementId) override;
  void OnAdsDidStart(const std::string& placementId) override;
  void OnAdsDidError(const std::string& message) override;
  void OnAdsDidFinish(const std::string& placementId, engine::AdShowResult result) override;

 private:
  void Store(Callback finished, Callback canceled);
  void StartShow(const std::string& placementId);
  static engine::Routine ShowAdsRoutine(OrbisAdsNetwork* network, std::string placementId);

  engine::Ref<AdManager> host_;
  bool listening_ = false;
  // The show routine still waiting for its placement; none when nothing waits.
  engine::RoutineHandle pendingShow_;
};

}  // namespace Quillon::Ads
