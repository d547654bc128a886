// SoundMusicManager: the single-switch audio scheme, for scenes that offer
// one sound switch for everything ("VOLUME_ON") instead of separate music and
// sound switches. It works on volumes, not on the mixer: the listener's
// master volume for the effects, the music source's own volume for the music.
//
// Contract:
// - A self-creating persistent singleton (no template): reading Instance()
//   makes it when no scene holds one. It owns an effects source ("Sound",
//   volume maxSoundVolume, on the master volume) and a looping music source
//   ("Music", the theme's musicMain) that ignores the master volume.
// - UpdateVolumeStats re-reads "VOLUME_ON": on gives master volume
//   maxSoundVolume and music volume maxMusicVolume, off gives 0 and 0; then
//   every active SoundMusic_SFXToggle is set to the new state.
// - FadeIn, FadeOut and NextMusic are routines to start with StartRoutine on
//   any component; the fade they start runs on this manager (the same
//   stepping as the music manager's fade, towards GetVolumeMusic()). FadeIn
//   fades only from fully down, FadeOut only from fully up (maxMusicVolume),
//   NextMusic only from 0.1 and above, and then waits for the fade to end.
//   There is one track, so NextMusic only fades the music out.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/SingletonPrefab.h"

namespace Quillon::Glidepuck {

class SoundMusicManager : public Quillon::Utils::SingletonPrefab<SoundMusicManager> {
 public:
  enum class Fade : int32_t { In = 0, Out = 1 };

  static constexpr const char* VOLUME_ON = "VOLUME_ON";

  // Master volume while audio is on, and the effects source's own volume (0..1).
  float maxSoundVolume = 1.0f;
  // Designer data: the button click.
  std::shared_ptr<engine::AudioClip> clickMenuClip;
  // The effects source, made on creation.
  engine::Ref<engine::AudioSource> m_audioSourceSound;
  // Music volume while audio is on (0..1).
  float maxMusicVolume = 0.6f;
  // Fade length parameter, seconds.
  float duratuinFaderEffect = 0.3f;
  // The music source, made on creation from the theme's music.
  engine::Ref<engine::AudioSource> m_audioSourceMain;
  // The source volume changes and fades act on.
  engine::Ref<engine::AudioSource> currentAudoSourceMusic;
  // Kept for a track list; there is one track, so nothing reads it.
  int32_t currentIndexTrack = 0;

  void OnCreate() override;

  // One-shot click on the effects source (silent while the master volume is 0).
  void PlayMenuClickSound();
  // Re-reads "VOLUME_ON" and applies it to the master and music volumes and to every switch.
  void UpdateVolumeStats();
  // maxMusicVolume while audio is on, else 0.
  float GetVolumeMusic() const;

  // Routines to start with StartRoutine (see the contract).
  engine::Routine NextMusic();
  engine::Routine FadeIn();
  engine::Routine FadeOut();

  // The same operation as SoundManager::NewAudioSource.
  static engine::Ref<engine::AudioSource> NewAudioSource(engine::SceneObject& go, const std::string& audioName,
                                                         float minDistance, float maxDistance, float volume,
                                                         std::shared_ptr<engine::AudioClip> audioClip, bool loop,
                                                         bool playNow, bool playOnAwake, bool destroyAfterFinished);

 private:
  // The current music source's own volume; none without a source (no fade condition holds then).
  std::optional<float> MusicVolume() const;
  static engine::Routine StartFade(engine::Ref<SoundMusicManager> self, Fade direction);
  static engine::Routine FadeAndWait(engine::Ref<SoundMusicManager> self);
  static engine::Routine Fading(engine::Ref<SoundMusicManager> self, float time, Fade direction);
};

}  // namespace Quillon::Glidepuck
