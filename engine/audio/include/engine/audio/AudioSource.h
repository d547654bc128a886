// AudioSource: a component that plays clips - one main clip (Play, Pause,
// Stop, optionally looping) and any number of fire-and-forget one-shots that
// overlap freely - through an optional mixer group.
//
// Contract:
// - Each playing sound's channel volume is
//     volume (x the one-shot's scale) x group gain x listener volume
//   (the listener's part is left out with ignoreListenerVolume), 0..128 in
//   SDL_mixer's steps; the audio update applies it every frame.
// - Playback is tracked on real time (Time::realtimeSinceStartup, the
//   virtual clock in headless runs), so isPlaying() and time() behave the
//   same with or without a sound device. A non-looping clip ends when its
//   length has passed, or earlier when the device has finished it.
// - Play needs the source active and enabled; playOnAwake plays the clip each
//   time the source becomes enabled. Disabling or destroying the source stops
//   everything it plays. A source with no clip plays nothing.
// - Changing `clip` stops the main clip at the next audio update; `loop` is
//   read when the clip starts.
// - A clip still being made in the background when it is started (see
//   AudioClip::MadeBy) is not waited for: a looping main clip (music) starts
//   at the first audio update after it is made; a one-shot's moment has
//   passed by then, and it stays silent.
// - Spatial blend and distances are kept for the scene's designer data; the
//   game is purely 2D, so they change nothing.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;
  // 0..1, this source's own level.
  float volume = 1.0f;
  bool loop = false;
  // Plays `clip` whenever the source becomes enabled.
  bool playOnAwake = true;
  // 0 = 2D, 1 = 3D positional; stored only.
  float spatialBlend = 0.0f;
  // World units; stored only.
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  // Plays at its own level whatever the listener's master volume is.
  bool ignoreListenerVolume = false;
  // The mixer group this source plays through; none: straight to the output.
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

  // Starts `clip` from the beginning (also when it already plays or is paused).
  void Play();
  // Stops the main clip and the one-shots; time() returns to 0.
  void Stop();
  // Holds the main clip and the one-shots where they are.
  void Pause();
  // Continues what Pause held.
  void UnPause();
  // Plays `oneShot` once at volume x volumeScale, beside anything else playing.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

  // The main clip is playing (not paused, not ended). One-shots do not count.
  bool isPlaying() const;
  bool isPaused() const { return main_ && main_->paused; }
  // Playback position of the main clip, seconds (0 when stopped).
  float time() const;
  // One-shots that have not ended yet.
  int playingOneShots() const;
  // Their clips, oldest first.
  std::vector<std::shared_ptr<AudioClip>> playingOneShotClips() const;

  // The volume (0..128) the main clip's channel gets from the current
  // settings, also without a device.
  int appliedVolume() const;
  // The mixing channel of the main clip, -1 when it has none (no device).
  int channel() const { return main_ ? main_->voice.channel : -1; }
  // The mixing channels of the one-shots that have one.
  std::vector<int> oneShotChannels() const;

  void OnEnable() override;
  void OnDisable() override;

  // Audio update of every source: ends finished sounds, applies volumes.
  static void UpdateAll();

 private:
  struct Playback {
    std::shared_ptr<AudioClip> clip;
    AudioVoice voice;
    float volumeScale = 1.0f;
    bool loop = false;
    bool paused = false;
    double elapsedBefore = 0;  // seconds played before the last pause
    double resumedAt = 0;      // real time of the (re)start
    bool late = false;         // its clip was still being made: a looping one starts once it is

    double Elapsed() const;
    bool Ended() const;
  };

  Playback Start(const std::shared_ptr<AudioClip>& what, bool looping, float volumeScale) const;
  int VolumeFor(float volumeScale) const;
  void Update();
  void StopAll();

  std::optional<Playback> main_;
  std::vector<Playback> oneShots_;
};

}  // namespace engine
