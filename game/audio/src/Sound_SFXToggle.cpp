/*
 * Stores a new sound choice through the base class, then has SoundManager, if there is one,
 * refresh and play the click.
 */
#include "game/audio/Sound_SFXToggle.h"

#include "game/audio/SoundManager.h"
#include "game/foundation/Vars.h"

namespace Quillon::Glidepuck {

Sound_SFXToggle::Sound_SFXToggle() : SettingToggle(Vars::SOUND_ON) {}

void Sound_SFXToggle::SetSound(bool isOn) {
  Store(isOn);
  if (auto sound = SoundManager::Instance()) {
    sound->UpdateSoundStats();
    sound->PlayMenuClickSound();
  }
}

}  // namespace Quillon::Glidepuck
