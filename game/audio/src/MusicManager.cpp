/*
 * Keeps one music source running and sets its loudness in two separate places: the mixer parameter
 * follows the saved switch, while fades move the source's own volume. Creation makes, routes and
 * levels the source before playing it, and the later start makes it the current one, which the
 * fades act on. UpdateMusicStatus is the common path for creation, start and a flipped switch, so
 * a changed setting must be stored before it is called.
 */
#include "game/audio/MusicManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "MusicFade.h"
#include "game/audio/SoundManager.h"
#include "game/foundation/PrefsX.h"
#include "game/foundation/Vars.h"
#include "game/theme/GameConstructor.h"

namespace Quillon::Glidepuck {
namespace {

bool MusicOn() { return Quillon::Utils::PrefsX::GetInt(Vars::MUSIC_ON, 1) == 1; }

}  // namespace

void MusicManager::OnCreate() {
  // The source is made stopped and started once it is routed and the level is
  // set, so the music never sounds for a moment at full level (or at all while
  // it is switched off) before the first frame.
  m_audioSourceMain = SoundManager::NewAudioSource(gameObject(), "Music", 500, 500, 1,
                                                   GameConstructor::Instance()->musicMain, true, false, true, false);
  m_audioSourceMain->SetEnabled(true);
  m_audioSourceMain->outputAudioMixerGroup = musicMixer;
  UpdateMusicStatus();
  m_audioSourceMain->Play();
}

void MusicManager::OnStart() {
  SetMainMusic();
  if (engine::AudioSource* source = m_audioSourceMain.Get()) {
    const std::shared_ptr<engine::AudioClip>& music = GameConstructor::Instance()->musicMain;
    // Started on creation, a moment ago: starting it again would cut its first notes and replay them.
    if (source->clip == music && source->isPlaying()) return;
    // Reached when the theme's clip differs from the one on the source or when playback has
    // stopped.
    source->clip = music;
    source->Play();
  }
}

bool MusicManager::IsPlayingNow() const {
  const engine::AudioSource* source = m_audioSourceMain.Get();
  return source && source->isPlaying();
}

void MusicManager::UpdateMusicStatus() {
  const bool on = MusicOn();
  std::shared_ptr<engine::AudioMixer> mixer = musicMixer ? musicMixer->audioMixer() : nullptr;
  // Having no group is accepted silently; a group whose mixer has gone is logged once per manager.
  if (musicMixer && !mixer && !mixerGoneReported_) {
    mixerGoneReported_ = true;
    engine::Log::Warning("The mixer of the group \"" + musicMixer->name() +
                         "\" no longer exists (keep the AudioMixer alive with its groups); \"musicVolume\" is not set.");
  }
  // The level needs a mixer, but the switches below are refreshed even without one.
  if (mixer) {
    mixer->SetFloat("musicVolume", on ? GameConstructor::Instance()->MUSIC_DB : GameConstructor::MUTE);
  }
  for (const auto& toggle : toggleSpriteses) {
    if (Music_SFXToggle* t = toggle.Get()) t->InitView(on);
  }
}

void MusicManager::SetMainMusic() {
  currentAudoSourceMusic = m_audioSourceMain;
  if (engine::AudioSource* source = currentAudoSourceMusic.Get()) source->SetEnabled(true);
  UpdateMusicStatus();
}

engine::Routine MusicManager::FadeIn() { return StartFade(engine::Ref<MusicManager>(this), Fade::In); }

engine::Routine MusicManager::FadeOut() { return StartFade(engine::Ref<MusicManager>(this), Fade::Out); }

engine::Routine MusicManager::StartFade(engine::Ref<MusicManager> self, Fade direction) {
  if (MusicManager* manager = self.Get()) {
    // The fade runs as its own routine on the manager, so this one ends after a frame while the
    // fade goes on.
    manager->StartRoutine(Fading(self, manager->duratuinFaderEffect, direction));
  }
  co_await engine::NextFrame();
}

engine::Routine MusicManager::Fading(engine::Ref<MusicManager> self, float time, Fade direction) {
  // The setting is read once here, so a flip during the fade does not change its end. With music
  // on, In runs from 0 to 1 and Out from 1 to 0.
  const float target = MusicOn() ? 1.0f : 0.0f;
  const float start = direction == Fade::In ? 0.0f : target;
  const float end = direction == Fade::In ? target : 0.0f;
  return MusicFade::Run([self]() -> engine::AudioSource* { return self ? self->currentAudoSourceMusic.Get() : nullptr; },
                        time, start, end);
}

}  // namespace Quillon::Glidepuck
