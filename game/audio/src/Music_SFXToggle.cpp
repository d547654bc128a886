/*
 * Stores the flipped music setting before refreshing the music manager, because UpdateMusicStatus
 * takes no argument and reads the saved value.
 */
#include "game/audio/Music_SFXToggle.h"

#include "game/audio/MusicManager.h"
#include "game/audio/SoundManager.h"
#include "game/foundation/Vars.h"

namespace Quillon::Glidepuck {

Music_SFXToggle::Music_SFXToggle() : SettingToggle(Vars::MUSIC_ON) {}

void Music_SFXToggle::SetMusic(bool isOn) {
  Store(isOn);
  if (auto sound = SoundManager::Instance()) sound->PlayMenuClickSound();
  if (auto music = MusicManager::Instance()) music->UpdateMusicStatus();
}

}  // namespace Quillon::Glidepuck
