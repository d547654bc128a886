// AdNetworkSdk: the ad network's SDK as the game sees it - the calls the ad
// adapter makes and the notifications it listens to, nothing more.
//
// Contract:
// - Main thread only; notifications arrive on the main thread, from Poll()
//   (which the host calls at the start of every frame, AdsPump), never inside
//   the call that caused them.
// - A device that does not support the SDK answers IsSupported() false; then
//   nothing should be initialised and every readiness query answers false.
// - After Initialize, placements load; IsReady(placement) answers true once
//   one can be shown. Show(placement) shows it full-screen over the game; the
//   show ends with exactly one finished notification (failed, skipped or
//   finished), or with one error notification.
// - A listener must be removed before it is destroyed.
#pragma once

#include <string>

namespace engine {

// How a show ended; the numbers are the network's own.
enum class AdShowResult { Failed = 0, Skipped = 1, Finished = 2 };

// "Failed", "Skipped", "Finished" (or the number, for any other value).
std::string ToString(AdShowResult result);

class AdNetworkListener {
 public:
  virtual ~AdNetworkListener() = default;
  // `placementId` can now be shown.
  virtual void OnAdsReady(const std::string& placementId) = 0;
  // An advert of `placementId` has started to show.
  virtual void OnAdsDidStart(const std::string& placementId) = 0;
  // Something went wrong; `message` says what.
  virtual void OnAdsDidError(const std::string& message) = 0;
  // The advert of `placementId` has closed with `result`.
  virtual void OnAdsDidFinish(const std::string& placementId, AdShowResult result) = 0;
};

class AdNetworkSdk {
 public:
  virtual ~AdNetworkSdk() = default;

  // The SDK can run on this device.
  virtual bool IsSupported() = 0;
  // Adds `listener` to those told of every notification (once; null ignored).
  virtual void AddListener(AdNetworkListener* listener) = 0;
  // Removes `listener`; harmless when it was never added.
  virtual void RemoveListener(AdNetworkListener* listener) = 0;
  // Starts the SDK with the network's game identifier; `testMode` shows test adverts.
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsInitialized() = 0;
  // An advert of the default placement is ready.
  virtual bool IsReady() = 0;
  // An advert of `placementId` is ready.
  virtual bool IsReady(const std::string& placementId) = 0;
  // Shows an advert of `placementId`.
  virtual void Show(const std::string& placementId) = 0;

  // Host side: delivers the notifications that are due. Called once per frame.
  virtual void Poll() {}
};

}  // namespace engine
