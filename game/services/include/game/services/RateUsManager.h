// RateUsManager: the rate-us and more-apps buttons. They stay hidden during
// the first `startingAppForRateUS` launches (counted under
// "COUNT_STARTING_APP", which stops growing there) and then show on every
// launch; they open the store's page of this application and the maker's
// developer page, built from `storeBaseAddress` and the identifier and
// company name the device reports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/Singleton.h"

namespace Quillon::Glidepuck {

class RateUsManager : public Quillon::Utils::Singleton<RateUsManager> {
 public:
  // The buttons hidden or shown together.
  std::vector<engine::Ref<engine::SceneObject>> visibleButtons;
  // Launches during which the buttons stay hidden.
  int32_t startingAppForRateUS = 5;
  // Scheme and host of the store, e.g. "https://play.google.com".
  std::string storeBaseAddress = "https://play.google.com";

  // Click, then the store page of this application (to rate it).
  void RateUsAction();
  // Click, then the maker's page at the store.
  void MoreAppAction();

  // The two addresses opened.
  std::string AppPageAddress() const;
  std::string DeveloperPageAddress() const;

  void OnCreate() override;
};

}  // namespace Quillon::Glidepuck
