// FakeAds: a scriptable ad network SDK for tests. Every call is recorded in
// order; readiness answers from `ready` (placement -> ready, the default
// placement under `defaultPlacement`); notifications go out when the test
// sends them - at once, inside the call that sends them, unlike a real SDK,
// so callers can be tested against notifications at any moment. `onShow`, if
// set, sees each Show and may answer it on the spot.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/AdNetworkSdk.h"

namespace engine {

class FakeAds : public AdNetworkSdk {
 public:
  struct Call {
    enum class Kind { IsSupported, AddListener, RemoveListener, Initialize, IsInitialized, IsReadyDefault, IsReady, Show };
    Kind kind;
    std::string text;  // placement, or the game id of Initialize
    bool testMode = false;
  };

  bool supported = true;
  // Initialize makes this true (when supported).
  bool initialized = false;
  std::string defaultPlacement = "video";
  std::map<std::string, bool> ready;
  std::vector<Call> calls;
  std::function<void(const std::string& placementId)> onShow;

  bool IsSupported() override;
  void AddListener(AdNetworkListener* listener) override;
  void RemoveListener(AdNetworkListener* listener) override;
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsInitialized() override;
  bool IsReady() override;
  bool IsReady(const std::string& placementId) override;
  void Show(const std::string& placementId) override;

  // Sends a notification to every listener, now.
  void SendReady(const std::string& placementId);
  void SendStart(const std::string& placementId);
  void SendError(const std::string& message);
  void SendFinish(const std::string& placementId, AdShowResult result);

  // Recorded calls of `kind`, in order; the placements shown.
  std::vector<Call> CallsOf(Call::Kind kind) const;
  int Count(Call::Kind kind) const { return static_cast<int>(CallsOf(kind).size()); }
  std::vector<std::string> Shown() const;
  size_t listenerCount() const { return listeners_.size(); }

 private:
  template <class F>
  void Send(F notify);
  std::vector<AdNetworkListener*> listeners_;
};

}  // namespace engine
