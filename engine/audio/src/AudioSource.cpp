#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// The run's audio sources, for the once-a-frame update.
struct LiveSources {
  std::vector<AudioSource*> sources;
};
std::vector<AudioSource*>& Sources() { return EngineContext::Current("an audio source").Get<LiveSources>().sources; }

constexpr int kFullVolume = 128;  // SDL_mixer's MIX_MAX_VOLUME

}  // namespace

double AudioSource::Playback::Elapsed() const {
  return elapsedBefore + (paused ? 0.0 : Time::realtimeSinceStartup() - resumedAt);
}

bool AudioSource::Playback::Ended() const {
  if (loop) return false;  // a looping sound whose channel was lost with the device plays on silently
  if (voice.valid() && !AudioDevice::IsPlaying(voice)) return true;
  return Elapsed() >= clip->length();
}

AudioSource::AudioSource() { Sources().push_back(this); }

AudioSource::~AudioSource() {
  StopAll();
  // UpdateAll would call a dead source if it stayed listed. The list is only peeked at, since it
  // may not exist at this point.
  if (LiveSources* live = EngineContext::PeekCurrent<LiveSources>()) std::erase(live->sources, this);
}

AudioSource::Playback AudioSource::Start(const std::shared_ptr<AudioClip>& what, bool looping,
                                         float volumeScale) const {
  Playback playback;
  playback.clip = what;
  playback.loop = looping;
  playback.volumeScale = volumeScale;
  playback.resumedAt = Time::realtimeSinceStartup();
  if (AudioDevice::isOpen()) {
    playback.late = what->beingMade();
    playback.voice = AudioDevice::Start(what->chunk(), looping, VolumeFor(volumeScale));
  }
  return playback;
}

// Restarts from the beginning: the old main sound is halted even when nothing new can start.
// `loop` is read here once, so changing it later leaves the current playback as it is.
void AudioSource::Play() {
  if (main_) AudioDevice::Halt(main_->voice);
  main_.reset();
  if (!clip || !isActiveAndEnabled()) return;
  main_ = Start(clip, loop, 1.0f);
}

void AudioSource::Stop() { StopAll(); }

void AudioSource::StopAll() {
  if (main_) AudioDevice::Halt(main_->voice);
  main_.reset();
  for (const Playback& shot : oneShots_) AudioDevice::Halt(shot.voice);
  oneShots_.clear();
}

void AudioSource::Pause() {
  auto hold = [](Playback& p) {
    if (p.paused) return;
    // Elapsed must be read before the flag is set, as a paused playback counts only elapsedBefore.
    // With 3 s stored, resumed at 10 s and paused at 12 s, it stores 5 s.
    p.elapsedBefore = p.Elapsed();
    p.paused = true;
    AudioDevice::Pause(p.voice);
  };
  if (main_) hold(*main_);
  for (Playback& shot : oneShots_) hold(shot);
}

void AudioSource::UnPause() {
  auto resume = [](Playback& p) {
    if (!p.paused) return;
    p.paused = false;
    p.resumedAt = Time::realtimeSinceStartup();
    AudioDevice::Resume(p.voice);
  };
  if (main_) resume(*main_);
  for (Playback& shot : oneShots_) resume(shot);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  // Room for a burst of overlapping sounds (a puck rattling between walls),
  // made with the first one, so a later hit finds it.
  constexpr size_t kOneShotsAhead = 16;
  if (oneShots_.capacity() < kOneShotsAhead) oneShots_.reserve(kOneShotsAhead);
  oneShots_.push_back(Start(oneShot, false, std::max(volumeScale, 0.0f)));
}

bool AudioSource::isPlaying() const { return main_ && !main_->paused && !main_->Ended(); }

float AudioSource::time() const {
  if (!main_) return 0.0f;
  const double length = main_->clip->length();
  if (length <= 0) return 0.0f;
  const double t = main_->Elapsed();
  // For a 2 s clip after 5 s, a looping sound reports 1 s and a single one stays at 2 s.
  return static_cast<float>(main_->loop ? std::fmod(t, length) : std::min(t, length));
}

int AudioSource::playingOneShots() const {
  return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(), [](const Playback& p) { return !p.Ended(); }));
}

std::vector<std::shared_ptr<AudioClip>> AudioSource::playingOneShotClips() const {
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (const Playback& p : oneShots_) {
    if (!p.Ended()) clips.push_back(p.clip);
  }
  return clips;
}

// Multiplies all levels into SDL_mixer's 0 to 128 range: volume 0.5 with a group gain of 0.5 and
// the rest at 1 gives 32. A scale above 1 can make up for a low volume, but the result is capped
// at 128.
int AudioSource::VolumeFor(float volumeScale) const {
  float gain = std::clamp(volume, 0.0f, 1.0f) * volumeScale;
  if (outputAudioMixerGroup) gain *= outputAudioMixerGroup->gain();
  if (!ignoreListenerVolume) gain *= AudioListener::volume();
  gain *= AudioListener::ducking();
  // Written as a negation so that a NaN gain also ends up silent.
  if (!(gain > 0.0f)) return 0;
  return static_cast<int>(std::min<long>(std::lround(gain * kFullVolume), kFullVolume));
}

int AudioSource::appliedVolume() const { return VolumeFor(1.0f); }

std::vector<int> AudioSource::oneShotChannels() const {
  std::vector<int> channels;
  for (const Playback& shot : oneShots_) {
    if (shot.voice.valid() && !shot.Ended()) channels.push_back(shot.voice.channel);
  }
  return channels;
}

// Happens on each enabling, so a playOnAwake source starts over whenever it is switched back on.
void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { StopAll(); }

void AudioSource::Update() {
  if (main_ && (main_->clip != clip || main_->Ended())) {
    AudioDevice::Halt(main_->voice);
    main_.reset();
  }
  std::erase_if(oneShots_, [](const Playback& shot) {
    if (!shot.Ended()) return false;
    AudioDevice::Halt(shot.voice);
    return true;
  });
  if (!AudioDevice::isOpen()) return;
  if (main_ && main_->late && main_->loop && !main_->paused && !main_->clip->beingMade()) {
    main_->late = false;
    main_->voice = AudioDevice::Start(main_->clip->chunk(), true, VolumeFor(main_->volumeScale));
  }
  if (main_) AudioDevice::SetVolume(main_->voice, VolumeFor(main_->volumeScale));
  for (const Playback& shot : oneShots_) AudioDevice::SetVolume(shot.voice, VolumeFor(shot.volumeScale));
}

void AudioSource::UpdateAll() {
  if (LiveSources* live = EngineContext::PeekCurrent<LiveSources>()) {
    for (AudioSource* source : live->sources) source->Update();
  }
}

}  // namespace engine
