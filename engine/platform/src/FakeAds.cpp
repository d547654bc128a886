/*
 * Stands in for an ad network without showing ads: it logs the calls it receives, answers from
 * fields that can be set from outside, and sends events to listeners on request. Show does not
 * produce start or finish events by itself; they come from the Send methods or from what the
 * onShow hook does.
 */
#include "engine/platform/FakeAds.h"

#include <algorithm>

namespace engine {

bool FakeAds::IsSupported() {
  calls.push_back({Call::Kind::IsSupported, ""});
  return supported;
}

void FakeAds::AddListener(AdNetworkListener* listener) {
  calls.push_back({Call::Kind::AddListener, ""});
  // The call is logged in any case, but null and an already registered listener are not added, so
  // nobody hears an event twice.
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
    listeners_.push_back(listener);
  }
}

void FakeAds::RemoveListener(AdNetworkListener* listener) {
  calls.push_back({Call::Kind::RemoveListener, ""});
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void FakeAds::Initialize(const std::string& gameId, bool testMode) {
  calls.push_back({Call::Kind::Initialize, gameId, testMode});
  // An unsupported network stays uninitialized, though the attempt is in the log.
  if (supported) initialized = true;
}

bool FakeAds::IsInitialized() {
  calls.push_back({Call::Kind::IsInitialized, ""});
  return initialized;
}

// Looks up defaultPlacement but is logged under its own kind, so the two overloads can be told
// apart.
bool FakeAds::IsReady() {
  calls.push_back({Call::Kind::IsReadyDefault, ""});
  auto it = ready.find(defaultPlacement);
  return it != ready.end() && it->second;
}

bool FakeAds::IsReady(const std::string& placementId) {
  calls.push_back({Call::Kind::IsReady, placementId});
  // Using find leaves the map unchanged; a placement without an entry is not ready.
  auto it = ready.find(placementId);
  return it != ready.end() && it->second;
}

void FakeAds::Show(const std::string& placementId) {
  calls.push_back({Call::Kind::Show, placementId});
  if (onShow) onShow(placementId);
}

template <class F>
void FakeAds::Send(F notify) {
  // Listeners may add or remove listeners while being notified, so the loop walks a copy. One that
  // was removed meanwhile is skipped by the check against the live list, and one that was added
  // waits for the next event.
  std::vector<AdNetworkListener*> listeners = listeners_;
  for (AdNetworkListener* l : listeners) {
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) notify(*l);
  }
}

void FakeAds::SendReady(const std::string& placementId) {
  Send([&](AdNetworkListener& l) { l.OnAdsReady(placementId); });
}
void FakeAds::SendStart(const std::string& placementId) {
  Send([&](AdNetworkListener& l) { l.OnAdsDidStart(placementId); });
}
void FakeAds::SendError(const std::string& message) {
  Send([&](AdNetworkListener& l) { l.OnAdsDidError(message); });
}
void FakeAds::SendFinish(const std::string& placementId, AdShowResult result) {
  Send([&](AdNetworkListener& l) { l.OnAdsDidFinish(placementId, result); });
}

std::vector<FakeAds::Call> FakeAds::CallsOf(Call::Kind kind) const {
  std::vector<Call> out;
  for (const Call& c : calls) {
    if (c.kind == kind) out.push_back(c);
  }
  return out;
}

// Lists the placements passed to Show, in call order and with repeats.
std::vector<std::string> FakeAds::Shown() const {
  std::vector<std::string> out;
  for (const Call& c : CallsOf(Call::Kind::Show)) out.push_back(c.text);
  return out;
}

}  // namespace engine
