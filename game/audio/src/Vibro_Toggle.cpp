/*
 * Stores the vibration choice first, then has VibroManager redraw its toggles from the setting and
 * SoundManager click; either may be absent.
 */
#include "game/audio/Vibro_Toggle.h"

#include "game/audio/SoundManager.h"
#include "game/audio/VibroManager.h"
#include "game/foundation/Vars.h"

namespace Quillon::Glidepuck {

Vibro_Toggle::Vibro_Toggle() : SettingToggle(Vars::VIBRO_ON) {}

void Vibro_Toggle::SetVibro(bool isOn) {
  Store(isOn);
  if (auto vibro = VibroManager::Instance()) vibro->UpdateVibroStats();
  if (auto sound = SoundManager::Instance()) sound->PlayMenuClickSound();
}

}  // namespace Quillon::Glidepuck
