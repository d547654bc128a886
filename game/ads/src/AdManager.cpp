#include "game/ads/AdManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunSlot.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "game/ads/OrbisAdsNetwork.h"
#include "game/services/Godmode.h"

namespace Quillon::Ads {
namespace {

using Quillon::Glidepuck::Godmode;

constexpr const char* kGodmodeWarning = "Dont show ads in godmode ON";
// Seconds of game time between the end of the exit advert and quitting.
constexpr float kQuitDelay = 1.0f;

// The run's kept manager.
engine::Ref<AdManager>& Kept() { return engine::RunSlot<AdManager, engine::Ref<AdManager>>::Get("the ad manager"); }

void Call(const AdManager::AdCallbackDeligate& callback) {
  if (callback) callback();
}

float Now() { return static_cast<float>(engine::Time::time()); }

}  // namespace

engine::Ref<AdManager> AdManager::Instance() {
  const engine::Ref<AdManager>* kept = engine::RunSlot<AdManager, engine::Ref<AdManager>>::Peek();
  return kept ? *kept : engine::Ref<AdManager>();
}

void AdManager::OnCreate() {
  engine::Engine& engine = engine::Engine::Current();
  if (Kept() != nullptr) {
    duplicate_ = true;
    engine.Destroy(gameObject());
    return;
  }
  engine.MarkPersistent(gameObject());
  Kept() = this;
}

void AdManager::OnStart() {
  if (duplicate_) return;
  // Started at 5 s with a delay of 60, the first interstitial may show from 65 s.
  nextAdTime = Now() + static_cast<float>(delayBeforeFirstAd);
  adNetworks.clear();
  adNetworks.push_back(std::make_unique<OrbisAdsNetwork>(orbisAdGameIdGoogle, *this));
}

void AdManager::OnDestroy() {
  // The adapters stop listening before the manager goes.
  adNetworks.clear();
}

bool AdManager::IsReadyAnyNetwork() {
  for (auto& network : adNetworks) {
    if (network && network->IsReadyNetwork()) return true;
  }
  return false;
}

void AdManager::ShowBanner() {
  if (Godmode::AmIGod()) {
    engine::Log::Warning(kGodmodeWarning);
    return;
  }
  for (auto& network : adNetworks) {
    if (network && network->ShowBanner()) return;
  }
}

void AdManager::HideBanner() {
  for (auto& network : adNetworks) {
    if (network) network->HideBanner();
  }
}

void AdManager::ShowFull(AdCallbackDeligate finished, AdCallbackDeligate canceled) {
  if (Godmode::AmIGod()) {
    engine::Log::Warning(kGodmodeWarning);
    Call(canceled);
    return;
  }
  if (nextAdTime > Now()) {
    engine::Log::Warning("No time for ads");
    Call(canceled);
    return;
  }
  for (auto& network : adNetworks) {
    // Each adapter gets its own copies of the callbacks, so one that declines leaves them intact
    // for the next. The pause starts only when a request is taken; with none ready, the next call
    // may try again at once.
    if (network && network->ShowFull(finished, canceled)) {
      nextAdTime = Now() + static_cast<float>(delayFromLastAd);
      return;
    }
  }
}

bool AdManager::ShowRewarded(AdCallbackDeligate finished, AdCallbackDeligate canceled) {
  for (auto& network : adNetworks) {
    if (network && network->ShowRewarded(finished, canceled)) return true;
  }
  return false;
}

void AdManager::ShowBeforeExit() {
  if (Godmode::AmIGod()) {
    engine::Log::Warning(kGodmodeWarning);
    Quit();
    return;
  }
  // A second exit request while the advert is still running therefore quits without waiting for
  // it.
  if (adBeforeExitShowed || !showAdOnExit) {
    Quit();
    return;
  }
  engine::Ref<AdManager> self(this);
  for (auto& network : adNetworks) {
    if (!network) continue;
    // Holds a weak reference because the advert's result, and the delayed call after it, can come
    // when the manager is already destroyed.
    auto quitLater = [self] {
      if (AdManager* manager = self.Get()) manager->Invoke("Quit", kQuitDelay, [self] {
        if (AdManager* m = self.Get()) m->Quit();
      });
    };
    if (network->ShowFull(quitLater, quitLater)) {
      adBeforeExitShowed = true;
      return;
    }
  }
  // Reached when no adapter took the request, so a missing advert cannot block leaving.
  Quit();
}

void AdManager::Quit() { engine::Device::Quit(); }

}  // namespace Quillon::Ads
