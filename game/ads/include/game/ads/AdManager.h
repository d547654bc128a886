// AdManager: every advert of the game goes through here.
//
// Contract:
// - One per run: the first one created keeps the static Instance and
//   survives scene loads; a later one removes its own object. Instance reads
//   none before the first and after the kept one is gone.
// - Results reach the caller only through the two callbacks each Show takes,
//   finished then canceled, either of which may be empty: finished at most
//   once and only for a completed view; canceled for a refused interstitial,
//   a skipped or failed advert or an error while the request is pending;
//   neither when no advert was available, nor for one that was still waiting
//   for its placement when the game left the screen state it was asked in.
// - Interstitials are paced on game time: none during the first
//   `delayBeforeFirstAd` seconds after the manager starts, none for
//   `delayFromLastAd` seconds after one was shown (equal times pass; paused
//   time does not count). Rewarded videos are never paced.
// - In developer mode (Godmode) interstitials and banners are refused, the
//   exit quits at once, and a rewarded video that is ready pays at once
//   without being shown.
// - The exit path shows one interstitial (unpaced) and quits 1 s of game
//   time after it ends, whatever its result; or quits at once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/AdNetworkInterface.h"

namespace Quillon::Ads {

class AdManager : public engine::Component {
 public:
  // A result callback: no arguments, no result; may be empty.
  using AdCallbackDeligate = std::function<void()>;

  // The ad network's game identifier for the Android store build.
  std::string orbisAdGameIdGoogle = "4100721";
  // The same for the other mobile platform; never read here.
  std::string orbisAdGameIdIos = "4100720";
  // Seconds of game time after start-up before the first interstitial (default 60).
  int32_t delayBeforeFirstAd = 60;
  // Seconds of game time after a shown interstitial before the next (default 180).
  int32_t delayFromLastAd = 180;
  // Leaving through the exit button first shows an interstitial.
  bool showAdOnExit = true;
  // The adapters, asked in order; made when the manager starts. Empty entries are skipped.
  std::vector<std::unique_ptr<AdNetworkInterface>> adNetworks;
  // Earliest game time (s) at which an interstitial may show.
  float nextAdTime = 0;
  // The exit interstitial has been started.
  bool adBeforeExitShowed = false;

  // The live manager, or none.
  static engine::Ref<AdManager> Instance();

  // Any adapter has an advert ready.
  bool IsReadyAnyNetwork();
  // A banner from the first adapter that shows one; none in developer mode.
  void ShowBanner();
  void HideBanner();
  // An interstitial, paced; may call `canceled` at once (refused) or nothing (none ready).
  void ShowFull(AdCallbackDeligate finished, AdCallbackDeligate canceled);
  // A rewarded video, unpaced. True when an adapter took the request (its
  // callbacks will come); false when none could, and nothing will be called.
  bool ShowRewarded(AdCallbackDeligate finished, AdCallbackDeligate canceled);
  // The main menu's exit: quits now, or 1 s after one interstitial ends.
  void ShowBeforeExit();
  // Quits the application.
  void Quit();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  bool duplicate_ = false;
};

}  // namespace Quillon::Ads
