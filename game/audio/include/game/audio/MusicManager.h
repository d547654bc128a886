// MusicManager: plays the looping background music (the theme's musicMain)
// through its own source and sets the music's loudness on the mixer.
//
// Contract:
// - The music source ("Music", a child of the manager's object) is made on
//   creation, routed to `musicMixer`, and starts from the start of the clip
//   there, once routed and levelled (so it sounds from the first frame); when
//   the manager first starts it starts the clip only if it is not playing
//   already. It loops to the end of the scene.
// - The music switch only changes the mixer parameter "musicVolume": the
//   theme's MUSIC_DB while "MUSIC_ON" is on, -80 dB while it is off. The music
//   is never stopped or paused by it, so IsPlayingNow() stays true and the
//   playback position runs on.
// - FadeIn / FadeOut are routines that step the current music source's own
//   volume (not the mixer) between 0 and 1 (0 and 0 while music is off). Each
//   step advances the fade by deltaTime / time and then waits that same
//   number of seconds, so a fade shorter than one second takes about one
//   second of game time in 1/time-proportional steps, and a longer one takes
//   about `time` seconds, one step per frame. Nothing in the game starts them.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/audio/Music_SFXToggle.h"
#include "game/foundation/Singleton.h"

namespace Quillon::Glidepuck {

class MusicManager : public Quillon::Utils::Singleton<MusicManager> {
 public:
  enum class Fade : int32_t { In = 0, Out = 1 };

  // Designer data.
  // Fade length parameter, seconds (see the contract for what it does).
  float duratuinFaderEffect = 0.3f;
  // Output group of the music; its mixer exposes "musicVolume".
  std::shared_ptr<engine::AudioMixerGroup> musicMixer;
  // The music switches refreshed by UpdateMusicStatus, in this order.
  std::vector<engine::Ref<Music_SFXToggle>> toggleSpriteses;

  // The music source, made on creation.
  engine::Ref<engine::AudioSource> m_audioSourceMain;
  // The source the fades act on; the music source once the manager started.
  engine::Ref<engine::AudioSource> currentAudoSourceMusic;

  void OnCreate() override;
  void OnStart() override;

  // Whether the music source is playing (also while music is switched off).
  bool IsPlayingNow() const;
  // Re-reads "MUSIC_ON", sets "musicVolume" and shows it on toggleSpriteses.
  void UpdateMusicStatus();
  // Makes the music source current and enabled, then UpdateMusicStatus().
  void SetMainMusic();
  // Routines to start with StartRoutine: each starts the fade on this manager
  // with duratuinFaderEffect, waits one frame and ends.
  engine::Routine FadeIn();
  engine::Routine FadeOut();

 private:
  static engine::Routine StartFade(engine::Ref<MusicManager> self, Fade direction);
  bool mixerGoneReported_ = false;
  static engine::Routine Fading(engine::Ref<MusicManager> self, float time, Fade direction);
};

}  // namespace Quillon::Glidepuck
