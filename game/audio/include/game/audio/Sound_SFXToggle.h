// Sound_SFXToggle: the sound-effects on/off switch. Flipping it stores
// "SOUND_ON", re-applies the effects' level and then plays the click, so the
// click is heard when sound is switched on and silent when switched off.
#pragma once

#include "game/audio/SettingToggle.h"

namespace Quillon::Glidepuck {

class Sound_SFXToggle : public SettingToggle {
 public:
  Sound_SFXToggle();
  // Bound to the switch control's value-changed event.
  void SetSound(bool isOn);
};

}  // namespace Quillon::Glidepuck
