#include "game/ads/OrbisAdsNetwork.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/platform/Ads.h"
#include "game/foundation/GameFlow.h"
#include "game/services/Godmode.h"

namespace Quillon::Ads {
namespace {

using Quillon::Glidepuck::GameFlow;
using Quillon::Glidepuck::HudState;
using Quillon::Glidepuck::Godmode;

// The screen state the game is in; None where there is no state machine.
HudState CurrentState() {
  GameFlow* flow = GameFlow::Instance();
  return flow ? flow->hudState : HudState::None;
}

bool PlacementReady(const std::string& placementId) {
  engine::AdNetworkSdk& sdk = engine::Ads();
  return sdk.IsInitialized() && sdk.IsReady(placementId);
}

}  // namespace

// Shows `placementId` once that placement is ready, trying again every
// RetrySeconds; an advert still waiting when the game has left the screen
// state it was asked for is dropped unseen. The adapter outlives every
// routine of its manager's object.
engine::Routine OrbisAdsNetwork::ShowAdsRoutine(OrbisAdsNetwork* network, std::string placementId) {
  const HudState askedIn = CurrentState();
  while (!PlacementReady(placementId)) {
    co_await engine::WaitForSeconds(OrbisAdsNetwork::RetrySeconds);
    if (CurrentState() != askedIn) {
      engine::Log::Info("The advert \"" + placementId + "\" was not ready before its screen was left; it is not shown.");
      network->ClearOrbisCallbacks();
      network->pendingShow_ = {};
      co_return;
    }
  }
  network->pendingShow_ = {};
  engine::Ads().Show(placementId);
}

OrbisAdsNetwork::OrbisAdsNetwork(const std::string& gameId, AdManager& host) : host_(host) {
  engine::AdNetworkSdk& sdk = engine::Ads();
  if (!sdk.IsSupported()) {
    engine::Log::Warning("Orbis ad is not Initialized");
    return;
  }
  // Listening starts before Initialize, so events raised during initialisation are heard too.
  sdk.AddListener(this);
  listening_ = true;
  sdk.Initialize(gameId, false);
}

OrbisAdsNetwork::~OrbisAdsNetwork() {
  // An adapter that found the SDK unsupported was not registered, so there is nothing to remove.
  if (listening_) engine::Ads().RemoveListener(this);
}

bool OrbisAdsNetwork::HasOrbisVideo() {
  engine::AdNetworkSdk& sdk = engine::Ads();
  return sdk.IsInitialized() && sdk.IsReady();
}

bool OrbisAdsNetwork::HasOrbisRewardedVideo() {
  engine::AdNetworkSdk& sdk = engine::Ads();
  return sdk.IsInitialized() && sdk.IsReady(RewardedPlacement);
}

bool OrbisAdsNetwork::IsReadyNetwork() { return HasOrbisVideo() || HasOrbisRewardedVideo(); }

void OrbisAdsNetwork::Store(Callback finished, Callback canceled) {
  rewardedVideoFinishedCallback = std::move(finished);
  // Copied here and moved only on the next line; the other order would leave the failed callback
  // empty.
  rewardedVideoFailedCallback = canceled;
  rewardedVideoSkippedCallback = std::move(canceled);
}

bool OrbisAdsNetwork::ShowFull(Callback finished, Callback canceled) {
  if (!HasOrbisVideo()) return false;
  // Stored before the show starts, so even an immediate result finds its callbacks.
  Store(std::move(finished), std::move(canceled));
  StartShow(VideoPlacement);
  return true;
}

bool OrbisAdsNetwork::ShowRewarded(Callback finished, Callback canceled) {
  if (!HasOrbisRewardedVideo()) return false;
  Store(std::move(finished), std::move(canceled));
  if (Godmode::AmIGod()) {
    // Taken out before it runs, so a request it makes is kept.
    Callback paid = std::move(rewardedVideoFinishedCallback);
    // Drops the canceled callbacks as well, since this request ends here without reaching the SDK.
    ClearOrbisCallbacks();
    if (paid) paid();
    return true;
  }
  StartShow(RewardedPlacement);
  return true;
}

void OrbisAdsNetwork::StartShow(const std::string& placementId) {
  if (AdManager* host = host_.Get()) {
    // One request at a time: one still waiting gives way to this one.
    if (pendingShow_) host->StopRoutine(pendingShow_);
    pendingShow_ = {};
    // A ready placement shows inside StartRoutine, leaving nothing to wait.
    const bool waits = !PlacementReady(placementId);
    engine::RoutineHandle handle = host->StartRoutine(ShowAdsRoutine(this, placementId));
    if (waits) pendingShow_ = handle;
  } else {
    engine::Ads().Show(placementId);
  }
}

void OrbisAdsNetwork::ClearOrbisCallbacks() {
  rewardedVideoFinishedCallback = nullptr;
  rewardedVideoFailedCallback = nullptr;
  rewardedVideoSkippedCallback = nullptr;
}

void OrbisAdsNetwork::OrbisAdCallback(engine::AdShowResult result) {
  // Cleared before the call, so a request the callback makes is kept.
  Callback call;
  switch (result) {
    case engine::AdShowResult::Failed: call = rewardedVideoFailedCallback; break;
    case engine::AdShowResult::Skipped: call = rewardedVideoSkippedCallback; break;
    case engine::AdShowResult::Finished: call = rewardedVideoFinishedCallback; break;
  }
  ClearOrbisCallbacks();
  if (call) call();
}

void OrbisAdsNetwork::OnAdsReady(const std::string&) {}
void OrbisAdsNetwork::OnAdsDidStart(const std::string&) {}

void OrbisAdsNetwork::OnAdsDidError(const std::string& message) {
  engine::Log::Warning("Orbis ads error: " + message);
  // Copied out first because clearing empties the member, and the callback may itself make a new
  // request that must survive. An error with no request pending is only logged.
  Callback failed = rewardedVideoFailedCallback;
  ClearOrbisCallbacks();
  if (failed) failed();
}

void OrbisAdsNetwork::OnAdsDidFinish(const std::string&, engine::AdShowResult result) { OrbisAdCallback(result); }

}  // namespace Quillon::Ads
