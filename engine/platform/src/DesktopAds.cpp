#include "engine/platform/DesktopAds.h"

#include <algorithm>

#include "AdOverlay.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct ModeName {
  DesktopAds::Mode mode;
  const char* name;
};
// ParseMode matches these names exactly, including case. ModeNames spells out the same list by
// hand, so a new mode has to be added in both places.
constexpr ModeName kModes[] = {
    {DesktopAds::Mode::Normal, "normal"},
    {DesktopAds::Mode::Unsupported, "unsupported"},
    {DesktopAds::Mode::NeverReady, "never-ready"},
    {DesktopAds::Mode::FailAtShow, "fail-at-show"},
    {DesktopAds::Mode::ErrorWhilePending, "error-while-pending"},
};

}  // namespace

DesktopAds::DesktopAds() : DesktopAds(Options{}) {}

// self_ holds a pointer to this object without owning it. Callbacks keep weak copies, which expire
// with the object, so a late click or engine shutdown finds nothing to call.
DesktopAds::DesktopAds(Options options)
    : options_(std::move(options)), self_(std::make_shared<DesktopAds*>(this)) {}

DesktopAds::~DesktopAds() {
  if (showing_) {
    // Gives the game back; the overlay goes with the engine if that is already gone.
    Time::SetSuspended(false);
    AudioListener::SetDucking(1.0f);
  }
}

std::optional<DesktopAds::Mode> DesktopAds::ParseMode(const std::string& text) {
  for (const ModeName& m : kModes) {
    if (text == m.name) return m.mode;
  }
  return std::nullopt;
}

const char* DesktopAds::ModeNames() { return "normal, unsupported, never-ready, fail-at-show, error-while-pending"; }

bool DesktopAds::IsSupported() { return options_.mode != Mode::Unsupported; }

void DesktopAds::AddListener(AdNetworkListener* listener) {
  // Null and repeated listeners are ignored, so nobody is told the same thing twice.
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
    listeners_.push_back(listener);
  }
}

void DesktopAds::RemoveListener(AdNetworkListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void DesktopAds::Initialize(const std::string& gameId, bool testMode) {
  if (!IsSupported()) {
    Log::Warning("Adverts: this device does not support the ad network; nothing is initialised.");
    return;
  }
  // Comes before the early return, so that calling Initialize again under a new engine still hooks
  // that engine. A repeat call also updates the game id but does not restart the loads.
  WatchEngine();
  gameId_ = gameId;
  if (initialized_) return;
  initialized_ = true;
  Log::Info("Adverts: desktop stand-in started for game \"" + gameId + "\"" + (testMode ? " in test mode" : "") +
            "; adverts are made here, nothing is downloaded.");
  for (const Placement& p : options_.placements) readyAt_[p.id] = Now() + options_.loadSeconds;
}

bool DesktopAds::IsReady() {
  return !options_.placements.empty() && IsReady(options_.placements.front().id);
}

bool DesktopAds::IsReady(const std::string& placementId) {
  if (!initialized_ || showing_ || options_.mode == Mode::NeverReady) return false;
  auto it = readyAt_.find(placementId);
  // An id without a load timer is simply not ready, never an error.
  return it != readyAt_.end() && Now() + Time::kDueTolerance >= it->second;
}

void DesktopAds::Show(const std::string& placementId) {
  WatchEngine();
  const Placement* placement = Find(placementId);
  if (showing_) {
    Log::Warning("Adverts: \"" + placementId + "\" was asked for while \"" + showing_->placement +
                 "\" is showing; refused.");
    // Only the log tells of this refusal; the advert on screen goes on and reports its own result.
    return;
  }
  if (!placement || !IsReady(placementId) || options_.mode == Mode::FailAtShow) {
    const std::string why = !placement                          ? "there is no such placement"
                            : options_.mode == Mode::FailAtShow ? "shows fail (fail-at-show)"
                                                                : "it is not ready";
    Log::Warning("Adverts: cannot show \"" + placementId + "\": " + why + ".");
    // The id is captured by value because the notification runs in Poll, after the caller's string
    // may be gone.
    Queue([placementId](AdNetworkListener& l) { l.OnAdsDidFinish(placementId, AdShowResult::Failed); });
    return;
  }

  const bool rewarded = placement->kind == Kind::Rewarded;
  AdOverlay::Showing showing;
  showing.rewarded = rewarded;
  showing.length = rewarded ? options_.rewardedSeconds : options_.interstitialSeconds;
  showing.skippableAfter = options_.skippableAfterSeconds;
  std::weak_ptr<DesktopAds*> weak = self_;
  auto onExit = [weak, rewarded] {
    if (auto self = weak.lock()) rewarded ? (*self)->Close() : (*self)->Skip();
  };
  Log::Info(std::string("Adverts: showing ") + (rewarded ? "a rewarded video" : "an interstitial") + " (\"" +
            placementId + "\").");
  showing_ = Showing{placementId, placement->kind, Now(), showing.length, std::make_unique<AdOverlay>(showing, onExit)};
  // Lets Poll announce this placement again once its next load is done.
  announced_[placementId] = false;
  // Stops game time only; the advert is timed by Now(), which reads the real-time clock.
  Time::SetSuspended(true);
  AudioListener::SetDucking(options_.duckingGain);
  Queue([placementId](AdNetworkListener& l) { l.OnAdsDidStart(placementId); });
}

void DesktopAds::Poll() {
  if (showing_) {
    const float elapsed = showElapsed();
    if (options_.mode == Mode::ErrorWhilePending && elapsed + Time::kDueTolerance >= options_.errorAfterSeconds) {
      const std::string placement = showing_->placement;
      Log::Warning("Adverts: \"" + placement + "\" broke off (error-while-pending).");
      End([placement](AdNetworkListener& l) {
        l.OnAdsDidError("The advert \"" + placement + "\" stopped: the stand-in was told to fail while it shows");
      });
    } else if (elapsed + Time::kDueTolerance >= showing_->length) {
      const std::string placement = showing_->placement;
      End([placement](AdNetworkListener& l) { l.OnAdsDidFinish(placement, AdShowResult::Finished); });
    } else if (showing_->overlay) {
      showing_->overlay->Update(elapsed);
    }
  }
  if (initialized_ && options_.mode != Mode::NeverReady && !showing_) {
    for (const Placement& p : options_.placements) {
      if (!announced_[p.id] && IsReady(p.id)) {
        announced_[p.id] = true;
        // A rewarded video's pictures are painted the first time it is ready
        // (the start-up's work done by then): the player asks for one with a
        // tap and sees it at once. After a show they go with it and are
        // painted again at the next, and an interstitial's as it shows, so no
        // advert's pictures are kept while none shows.
        if (p.kind == Kind::Rewarded && !rewardedPaintedAhead_) {
          rewardedPaintedAhead_ = true;
          AdOverlay::PaintAhead(true);
        }
        const std::string id = p.id;
        Queue([id](AdNetworkListener& l) { l.OnAdsReady(id); });
      }
    }
  }
  // Moved out first: a listener may show another advert, which queues more.
  auto due = std::move(queue_);
  queue_.clear();
  for (auto& notify : due) {
    std::vector<AdNetworkListener*> listeners = listeners_;
    for (AdNetworkListener* l : listeners) {
      // A listener removed by an earlier one hears nothing more.
      if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) notify(*l);
    }
  }
}

std::optional<DesktopAds::Kind> DesktopAds::showing() const {
  if (!showing_) return std::nullopt;
  return showing_->kind;
}

float DesktopAds::showElapsed() const {
  return showing_ ? static_cast<float>(Now() - showing_->startedAt) : 0.0f;
}

bool DesktopAds::Skip() {
  if (!showing_ || showing_->kind != Kind::Interstitial ||
      showElapsed() + Time::kDueTolerance < options_.skippableAfterSeconds) {
    return false;
  }
  const std::string placement = showing_->placement;
  End([placement](AdNetworkListener& l) { l.OnAdsDidFinish(placement, AdShowResult::Skipped); });
  return true;
}

bool DesktopAds::Close() {
  if (!showing_ || showing_->kind != Kind::Rewarded) return false;
  const std::string placement = showing_->placement;
  // Reported as Skipped whatever the elapsed time; only an advert that runs out in Poll reports
  // Finished, so a listener can tell whether the reward is earned.
  End([placement](AdNetworkListener& l) { l.OnAdsDidFinish(placement, AdShowResult::Skipped); });
  return true;
}

const DesktopAds::Placement* DesktopAds::Find(const std::string& placementId) const {
  for (const Placement& p : options_.placements) {
    if (p.id == placementId) return &p;
  }
  return nullptr;
}

void DesktopAds::Queue(std::function<void(AdNetworkListener&)> notify) { queue_.push_back(std::move(notify)); }

void DesktopAds::End(std::function<void(AdNetworkListener&)> then) {
  // Has to come before the reset below, which discards the placement's id.
  readyAt_[showing_->placement] = Now() + options_.loadSeconds;
  // The overlay may be inside its own button's click: it goes at the end of the frame.
  std::unique_ptr<AdOverlay> overlay = std::move(showing_->overlay);
  showing_.reset();
  if (overlay && Engine::HasCurrent()) overlay->DetachForDestroy();
  Time::SetSuspended(false);
  AudioListener::SetDucking(1.0f);
  // Queued last, so time and sound are back to normal by the time listeners hear the result.
  Queue(std::move(then));
}

void DesktopAds::WatchEngine() {
  // One hook per engine: repeated calls under the same engine add nothing.
  if (!Engine::HasCurrent() || hookedEngine_ == &Engine::Current()) return;
  hookedEngine_ = &Engine::Current();
  std::weak_ptr<DesktopAds*> weak = self_;
  hookedEngine_->AtShutdown([weak] {
    auto self = weak.lock();
    if (!self) return;
    DesktopAds& ads = **self;
    // Forgetting the engine lets WatchEngine hook the next one, even if it is created at the same
    // address.
    ads.hookedEngine_ = nullptr;
    // Undelivered notifications are dropped with the engine, but the listeners stay registered.
    ads.queue_.clear();
    if (ads.showing_) {
      ads.readyAt_[ads.showing_->placement] = ads.Now() + ads.options_.loadSeconds;
      ads.showing_.reset();  // its objects went with the engine
      Time::SetSuspended(false);
      AudioListener::SetDucking(1.0f);
    }
    // The next engine's clocks start at 0: keep what is left of each load.
    for (auto& [id, at] : ads.readyAt_) at = std::max(0.0, at - ads.Now());
  });
}

double DesktopAds::Now() const { return Time::realtimeSinceStartup(); }

}  // namespace engine
