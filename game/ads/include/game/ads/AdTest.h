// AdTest: three debug-overlay buttons that fire the ad manager's requests by
// hand - "Banner", "Full" and "FulRewarded" - logging what comes back.
#pragma once

#include "engine/core/Component.h"
#include "game/ads/AdManager.h"

namespace Quillon::Ads {

class AdTest : public engine::Component {
 public:
  AdTest();
  void OnOverlay() override;

  // The buttons' actions.
  static void PressBanner();
  void PressFull();
  void PressRewarded();

 private:
  // Made once and reused.
  AdManager::AdCallbackDeligate fullFinished_, fullCanceled_, rewardFinished_, rewardCanceled_;
};

}  // namespace Quillon::Ads
