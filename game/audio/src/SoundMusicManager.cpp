#include "game/audio/SoundMusicManager.h"

#include <optional>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "MusicFade.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundMusic_SFXToggle.h"
#include "game/foundation/PrefsX.h"
#include "game/theme/GameConstructor.h"

namespace Quillon::Glidepuck {
namespace {

bool VolumeOn() { return Quillon::Utils::PrefsX::GetInt(SoundMusicManager::VOLUME_ON, 1) == 1; }

}  // namespace

engine::Ref<engine::AudioSource> SoundMusicManager::NewAudioSource(engine::SceneObject& go,
                                                                   const std::string& audioName, float minDistance,
                                                                   float maxDistance, float volume,
                                                                   std::shared_ptr<engine::AudioClip> audioClip,
                                                                   bool loop, bool playNow, bool playOnAwake,
                                                                   bool destroyAfterFinished) {
  return SoundManager::NewAudioSource(go, audioName, minDistance, maxDistance, volume, std::move(audioClip), loop,
                                      playNow, playOnAwake, destroyAfterFinished);
}

void SoundMusicManager::OnCreate() {
  SingletonPrefab<SoundMusicManager>::OnCreate();
  m_audioSourceSound =
      NewAudioSource(gameObject(), "Sound", 500, 500, maxSoundVolume, nullptr, false, false, false, false);
  m_audioSourceSound->SetEnabled(true);
  // A duplicate (destroyed at the end of this frame) makes no music of its own.
  if (StoredInstance() == nullptr || StoredInstance() == this) {
    // Made stopped and started once its volume is set, so it never plays a
    // moment too loud.
    m_audioSourceMain = NewAudioSource(gameObject(), "Music", 500, 500, 0, GameConstructor::Instance()->musicMain,
                                       true, false, true, false);
    m_audioSourceMain->SetEnabled(true);
    m_audioSourceMain->ignoreListenerVolume = true;
    currentAudoSourceMusic = m_audioSourceMain;
  }
  UpdateVolumeStats();
  if (engine::AudioSource* music = m_audioSourceMain.Get()) music->Play();
}

void SoundMusicManager::PlayMenuClickSound() {
  if (!clickMenuClip) return;
  if (engine::AudioSource* source = m_audioSourceSound.Get()) source->PlayOneShot(clickMenuClip);
}

float SoundMusicManager::GetVolumeMusic() const { return VolumeOn() ? maxMusicVolume : 0.0f; }

void SoundMusicManager::UpdateVolumeStats() {
  const bool on = VolumeOn();
  engine::AudioListener::SetVolume(on ? maxSoundVolume : 0.0f);
  if (engine::AudioSource* music = currentAudoSourceMusic.Get()) {
    music->ignoreListenerVolume = true;
    // A running fade overwrites this at its next round.
    music->volume = GetVolumeMusic();
  }
  for (SoundMusic_SFXToggle* toggle : engine::Engine::Current().FindAll<SoundMusic_SFXToggle>()) {
    toggle->UpdateView(on, true);
  }
}

std::optional<float> SoundMusicManager::MusicVolume() const {
  if (const engine::AudioSource* music = currentAudoSourceMusic.Get()) return music->volume;
  return std::nullopt;
}

engine::Routine SoundMusicManager::FadeIn() {
  const std::optional<float> volume = MusicVolume();
  // An empty Ref means no fade: at a music volume of 0.3 the routine only waits a frame. With
  // audio off the volume is 0, so a fade runs from 0 to 0.
  return StartFade(volume && *volume <= 0.0f ? engine::Ref<SoundMusicManager>(this) : nullptr, Fade::In);
}

engine::Routine SoundMusicManager::FadeOut() {
  const std::optional<float> volume = MusicVolume();
  // At the default maximum of 0.6, a volume of 0.6 fades and 0.5 does not.
  return StartFade(volume && *volume >= maxMusicVolume ? engine::Ref<SoundMusicManager>(this) : nullptr, Fade::Out);
}

engine::Routine SoundMusicManager::NextMusic() {
  const std::optional<float> volume = MusicVolume();
  return FadeAndWait(volume && *volume >= 0.1f ? engine::Ref<SoundMusicManager>(this) : nullptr);
}

// Starts the fade when `self` is given (its condition held); either way waits one frame.
engine::Routine SoundMusicManager::StartFade(engine::Ref<SoundMusicManager> self, Fade direction) {
  if (SoundMusicManager* manager = self.Get()) {
    manager->StartRoutine(Fading(self, manager->duratuinFaderEffect, direction));
  }
  // Lets the caller go on after one frame while the fade continues on the manager.
  co_await engine::NextFrame();
}

// Fades out and waits for the end when `self` is given; otherwise ends at once.
engine::Routine SoundMusicManager::FadeAndWait(engine::Ref<SoundMusicManager> self) {
  SoundMusicManager* manager = self.Get();
  if (!manager) co_return;
  engine::RoutineHandle fade = manager->StartRoutine(Fading(self, manager->duratuinFaderEffect, Fade::Out));
  // Unlike StartFade, this holds the caller until the fade ends, after about one second at the
  // default length of 0.3.
  co_await engine::WaitForRoutine(fade);
}

engine::Routine SoundMusicManager::Fading(engine::Ref<SoundMusicManager> self, float time, Fade direction) {
  // Read once when the fade is set up, so a later flip of the switch does not move its end. With
  // audio on and the default maximum, In runs from 0 to 0.6 and Out from 0.6 to 0.
  const float target = self ? self->GetVolumeMusic() : 0.0f;
  const float start = direction == Fade::In ? 0.0f : target;
  const float end = direction == Fade::In ? target : 0.0f;
  return MusicFade::Run(
      [self]() -> engine::AudioSource* { return self ? self->currentAudoSourceMusic.Get() : nullptr; }, time, start,
      end);
}

}  // namespace Quillon::Glidepuck
