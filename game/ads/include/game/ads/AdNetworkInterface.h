// AdNetworkInterface: what the ad manager needs of one ad network.
//
// Contract: a Show* that returns true has taken the request and owns its
// callbacks: it calls the finished one at most once, for a completed view,
// or the canceled one for a skipped or failed advert or an error. One that
// returns false has touched nothing and will call neither. Either callback
// may be empty. Main thread only.
#pragma once

#include <functional>
#include <string>

namespace Quillon::Ads {

class AdNetworkInterface {
 public:
  using Callback = std::function<void()>;

  virtual ~AdNetworkInterface() = default;

  // Starts a rewarded video if one is ready; true when the request was taken.
  virtual bool ShowRewarded(Callback finished, Callback canceled) = 0;
  // Starts an interstitial if one is ready; true when the request was taken.
  virtual bool ShowFull(Callback finished, Callback canceled) = 0;
  // Shows a banner; true if shown.
  virtual bool ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual std::string GetName() const = 0;
  // Any advert is ready.
  virtual bool IsReadyNetwork() = 0;
};

}  // namespace Quillon::Ads
