// GpGamesInit: a debug component that signs in to the game service when it
// starts and, in the debug overlay, offers one button ("Show achiev") that
// shows the achievement list.
#pragma once

#include "engine/core/Component.h"

namespace Quillon::Utils {

class GpGamesInit : public engine::Component {
 public:
  void OnStart() override;
  // Draws the button at (100, 100), 500 x 100 screen pixels.
  void OnOverlay() override;
};

}  // namespace Quillon::Utils
