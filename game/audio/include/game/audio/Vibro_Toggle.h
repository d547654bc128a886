// Vibro_Toggle: the vibration on/off switch. Flipping it stores "VIBRO_ON",
// refreshes the vibration switches and plays the click; it never vibrates.
#pragma once

#include "game/audio/SettingToggle.h"

namespace Quillon::Glidepuck {

class Vibro_Toggle : public SettingToggle {
 public:
  Vibro_Toggle();
  // Bound to the switch control's value-changed event.
  void SetVibro(bool isOn);
};

}  // namespace Quillon::Glidepuck
