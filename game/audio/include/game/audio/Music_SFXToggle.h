// Music_SFXToggle: the music on/off switch. Flipping it stores "MUSIC_ON",
// plays the click and re-applies the music level.
#pragma once

#include "game/audio/SettingToggle.h"

namespace Quillon::Glidepuck {

class Music_SFXToggle : public SettingToggle {
 public:
  Music_SFXToggle();
  // Bound to the switch control's value-changed event.
  void SetMusic(bool isOn);
};

}  // namespace Quillon::Glidepuck
