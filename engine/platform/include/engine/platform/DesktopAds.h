// DesktopAds: the ad network on a desktop, where there is none - adverts made
// and shown by the game itself, with no network.
//
// Contract:
// - Placements are set by the options, each an interstitial or a rewarded
//   video; the first is the default placement. After Initialize each becomes
//   ready `loadSeconds` of real time later (one ready notification), and again
//   `loadSeconds` after each of its shows ends. While an advert shows nothing
//   is ready, and a second Show is refused with a warning.
// - Show opens the advert overlay (AdOverlay): a full-screen card drawn above
//   everything, with a title, a countdown and a progress bar, taking every
//   press. While it shows the game is suspended (game time stands still,
//   whatever the time scale) and every sound is ducked; when it closes both
//   come back as they were. An interstitial lasts `interstitialSeconds` and
//   can be skipped (Button_Skip) after `skippableAfterSeconds`; a rewarded
//   video lasts `rewardedSeconds`, and its close button (Button_Close) ends it
//   early as skipped, forfeiting the reward. An advert that runs to its end
//   closes by itself as finished. Durations are real time.
// - The mode makes each failure branch visible: Unsupported (IsSupported
//   false, nothing initialises), NeverReady (nothing ever loads), FailAtShow
//   (every show ends at once as failed, nothing is drawn), ErrorWhilePending
//   (an advert shows, then breaks off with an error notification after
//   `errorAfterSeconds`).
// - Notifications are queued and delivered from Poll, in order; those still
//   owed when the engine that was running shuts down are dropped with it, and
//   an advert showing then is closed.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AdNetworkSdk.h"

namespace engine {

class AdOverlay;
class Engine;

class DesktopAds : public AdNetworkSdk {
 public:
  enum class Mode { Normal, Unsupported, NeverReady, FailAtShow, ErrorWhilePending };
  enum class Kind { Interstitial, Rewarded };

  struct Placement {
    std::string id;
    Kind kind = Kind::Interstitial;
  };

  struct Options {
    Mode mode = Mode::Normal;
    // The first is the default placement.
    std::vector<Placement> placements = {{"video", Kind::Interstitial}, {"rewardedVideo", Kind::Rewarded}};
    // Real seconds from Initialize, and from the end of a show, until a placement is ready.
    float loadSeconds = 1.0f;
    float interstitialSeconds = 5.0f;
    float skippableAfterSeconds = 2.0f;
    float rewardedSeconds = 8.0f;
    // ErrorWhilePending: seconds an advert shows before it breaks off.
    float errorAfterSeconds = 1.5f;
    // Gain of every sound while an advert shows (0.2 is about -14 dB).
    float duckingGain = 0.2f;
  };

  DesktopAds();
  explicit DesktopAds(Options options);
  ~DesktopAds() override;
  DesktopAds(const DesktopAds&) = delete;
  DesktopAds& operator=(const DesktopAds&) = delete;

  // "normal", "unsupported", "never-ready", "fail-at-show", "error-while-pending".
  static std::optional<Mode> ParseMode(const std::string& text);
  static const char* ModeNames();

  bool IsSupported() override;
  void AddListener(AdNetworkListener* listener) override;
  void RemoveListener(AdNetworkListener* listener) override;
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsInitialized() override { return initialized_; }
  bool IsReady() override;
  bool IsReady(const std::string& placementId) override;
  void Show(const std::string& placementId) override;
  void Poll() override;

  // What shows now, if anything.
  std::optional<Kind> showing() const;
  const std::string& showingPlacement() const { return showing_ ? showing_->placement : none_; }
  // Real seconds the advert showing has run.
  float showElapsed() const;
  // Ends the advert showing as its buttons do: Skip an interstitial once it
  // is skippable, Close a rewarded video; false when that is not possible now.
  bool Skip();
  bool Close();
  // Notifications queued and not yet delivered.
  size_t pendingNotifications() const { return queue_.size(); }
  const std::string& gameId() const { return gameId_; }

 private:
  struct Showing {
    std::string placement;
    Kind kind;
    double startedAt;  // realtimeSinceStartup
    float length;
    std::unique_ptr<AdOverlay> overlay;
  };

  const Placement* Find(const std::string& placementId) const;
  void Queue(std::function<void(AdNetworkListener&)> notify);
  // Closes the advert showing, gives the game back and queues `then`.
  void End(std::function<void(AdNetworkListener&)> then);
  void WatchEngine();
  double Now() const;

  Options options_;
  bool initialized_ = false;
  std::string gameId_;
  std::vector<AdNetworkListener*> listeners_;
  std::vector<std::function<void(AdNetworkListener&)>> queue_;
  std::map<std::string, double> readyAt_;  // per placement, realtimeSinceStartup
  std::map<std::string, bool> announced_;  // the ready notification since the last load went out
  bool rewardedPaintedAhead_ = false;     // a rewarded video's pictures have been painted ahead once
  std::optional<Showing> showing_;
  const std::string none_;
  Engine* hookedEngine_ = nullptr;
  // Expires with this SDK: lets the engine's shutdown hook and the overlay's
  // buttons tell whether the SDK still exists.
  std::shared_ptr<DesktopAds*> self_;
};

}  // namespace engine
