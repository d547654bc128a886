// SoundManager: plays the short effects (click, border, striker, goal, a goal
// let in against the computer, win, lose) and sets the effects' loudness for the screen state.
//
// Contract:
// - Every effect is a fire-and-forget one-shot on one effects source ("Sound",
//   a child of the manager's object) routed to `soundMixer`, so effects
//   overlap and never cut each other off. An empty clip field plays nothing.
// - The effects' level is the mixer parameter "soundVolume": -80 dB while
//   "SOUND_ON" is off; with it on, the theme's SOUND_GAME_DB while the screen
//   state is Play and SOUND_MENU_DB in every other state. UpdateSoundStats
//   re-reads the setting and the state each time (nothing is cached) and is
//   run when the manager first starts, after every screen-state request and by
//   the sound switch.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/Singleton.h"

namespace Quillon::Glidepuck {

class Sound_SFXToggle;

class SoundManager : public Quillon::Utils::Singleton<SoundManager> {
 public:
  // The name of the child object that, when `go` has one, collects the audio
  // sources NewAudioSource makes for `go`.
  static constexpr const char* kAllAudioSources = "All Audio Sources";

  // Designer data.
  std::shared_ptr<engine::AudioClip> clickMenuClip;
  std::shared_ptr<engine::AudioClip> hitBorderClip;
  std::shared_ptr<engine::AudioClip> puckHitClip;
  std::shared_ptr<engine::AudioClip> goalClip;
  std::shared_ptr<engine::AudioClip> concededGoalClip;
  std::shared_ptr<engine::AudioClip> winClip;
  std::shared_ptr<engine::AudioClip> loseClip;
  // The sound switches refreshed by UpdateSoundStats, in this order.
  std::vector<engine::Ref<Sound_SFXToggle>> toggles;
  // Output group of the effects; its mixer exposes "soundVolume".
  std::shared_ptr<engine::AudioMixerGroup> soundMixer;

  // The effects source, made on creation.
  engine::Ref<engine::AudioSource> m_audioSourceMain;

  void OnCreate() override;
  void OnStart() override;

  // Each plays its clip once on the effects source, over whatever already plays.
  void PlayMenuClickSound();
  void PlayBorderSound();
  void PlayPuckHitSound();
  void PlayGoalSound();
  // The computer scored against the person.
  void PlayConcededGoalSound();
  void PlayWinSound();
  void PlayLoseSoudn();
  // Re-applies the effects' level for the sound switch and the screen state,
  // and shows the setting on every entry of `toggles`.
  void UpdateSoundStats();

  // Makes a child of `go` named `audioName`, at `go`'s position and rotation,
  // carrying a new 2D audio source with these settings (distances in world
  // units, volume 0..1). playNow starts `audioClip` at once. With
  // destroyAfterFinished the object is destroyed once the clip's length has
  // passed in game time, or at the end of this frame when there is no clip.
  // When `go` has a direct child named "All Audio Sources" the object is moved
  // under it. Returns the source (none once its object is gone).
  static engine::Ref<engine::AudioSource> NewAudioSource(engine::SceneObject& go, const std::string& audioName,
                                                         float minDistance, float maxDistance, float volume,
                                                         std::shared_ptr<engine::AudioClip> audioClip, bool loop,
                                                         bool playNow, bool playOnAwake, bool destroyAfterFinished);

  // Effects asked for so far, by kind, and level updates (the debug overlay
  // and tests read them). Counted also when the clip is empty or muted.
  struct Counts {
    int click = 0, border = 0, puckHit = 0, goal = 0, concededGoal = 0, win = 0, lose = 0, statsUpdates = 0;
  };
  const Counts& counts() const { return counts_; }

 private:
  void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip);

  Counts counts_;
  bool mixerGoneReported_ = false;
};

}  // namespace Quillon::Glidepuck
