// GpGamesInit: a debug component that, in the debug overlay, offers one
// button ("Show achiev") that shows the achievement list. It does not sign in
// itself: the boot scene signs in once per launch, and the achievement manager
// tries once more when that sign-in failed, so a second request here would only
// ask the player again.
#pragma once

#include "engine/core/Component.h"

namespace Quillon::Utils {

class GpGamesInit : public engine::Component {
 public:
  // Draws the button at (100, 100), 500 x 100 screen pixels.
  void OnOverlay() override;
};

}  // namespace Quillon::Utils
