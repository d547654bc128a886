/*
 * Plays the game's effects through one shared source and sets their loudness on a mixer from the
 * saved switch and the screen state. Each play method counts the request first and then passes its
 * clip to PlayOneShot, which skips an empty clip or a missing source. NewAudioSource is the
 * factory behind that source and also serves both music managers. A new setting must be stored,
 * and a new screen state set, before UpdateSoundStats is called.
 */
#include "game/audio/SoundManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Engine.h"
#include "game/audio/Sound_SFXToggle.h"
#include "game/foundation/GameFlow.h"
#include "game/foundation/PrefsX.h"
#include "game/foundation/Vars.h"
#include "game/theme/GameConstructor.h"

namespace Quillon::Glidepuck {

engine::Ref<engine::AudioSource> SoundManager::NewAudioSource(engine::SceneObject& go, const std::string& audioName,
                                                              float minDistance, float maxDistance, float volume,
                                                              std::shared_ptr<engine::AudioClip> audioClip, bool loop,
                                                              bool playNow, bool playOnAwake,
                                                              bool destroyAfterFinished) {
  engine::SceneObject& object = engine::SceneObject::Create(audioName, &go);
  object.transform().SetPosition(go.transform().position());
  object.transform().SetRotation(go.transform().rotation());

  auto& source = object.AddComponent<engine::AudioSource>();
  source.minDistance = minDistance;
  source.maxDistance = maxDistance;
  source.volume = volume;
  source.clip = audioClip;
  source.loop = loop;
  source.playOnAwake = playOnAwake;
  source.spatialBlend = 0.0f;
  // Taken before the object may be destroyed, so the caller holds a Ref that goes empty instead of
  // a dangling pointer.
  engine::Ref<engine::AudioSource> made(source);

  if (playNow) source.Play();

  if (destroyAfterFinished) {
    if (audioClip) {
      engine::Ref<engine::SceneObject> target(object);
      // The delay is the clip's length even when the source loops: a 2.5 second clip removes its
      // object after 2.5 seconds. The captured Ref makes the callback do nothing if the object
      // went earlier.
      source.Invoke("DestroyAfterFinished", audioClip->length(), [target] {
        if (engine::SceneObject* o = target.Get()) engine::Destroy(*o);
      });
    } else {
      // Destruction waits for the end of the frame, so the reparenting below still works on a live
      // object.
      engine::Destroy(object);
    }
  }

  engine::SceneObject* collector = nullptr;
  for (size_t i = 0; i < go.childCount(); ++i) {
    engine::SceneObject* child = go.child(i);
    // The new object is already a child of `go`, so it is skipped; otherwise one that bears the
    // collector's name would be made its own parent.
    if (child != &object && child->name == kAllAudioSources) {
      collector = child;
      break;
    }
  }
  if (collector) {
    object.SetParent(collector, true);
  } else {
    object.SetParent(&go, false);
  }
  return made;
}

void SoundManager::OnCreate() {
  // The source has no clip of its own because PlayOneShot is handed one on each call.
  m_audioSourceMain = NewAudioSource(gameObject(), "Sound", 500, 500, 1, nullptr, false, false, false, false);
  m_audioSourceMain->SetEnabled(true);
  m_audioSourceMain->outputAudioMixerGroup = soundMixer;
}

void SoundManager::OnStart() { UpdateSoundStats(); }

void SoundManager::PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!clip) return;
  if (engine::AudioSource* source = m_audioSourceMain.Get()) source->PlayOneShot(clip);
}

void SoundManager::PlayMenuClickSound() {
  ++counts_.click;
  PlayOneShot(clickMenuClip);
}

void SoundManager::PlayBorderSound() {
  ++counts_.border;
  PlayOneShot(hitBorderClip);
}

void SoundManager::PlayPuckHitSound() {
  ++counts_.puckHit;
  PlayOneShot(puckHitClip);
}

void SoundManager::PlayGoalSound() {
  ++counts_.goal;
  PlayOneShot(goalClip);
}

void SoundManager::PlayConcededGoalSound() {
  ++counts_.concededGoal;
  PlayOneShot(concededGoalClip);
}

void SoundManager::PlayWinSound() {
  ++counts_.win;
  PlayOneShot(winClip);
}

void SoundManager::PlayLoseSoudn() {
  ++counts_.lose;
  PlayOneShot(loseClip);
}

void SoundManager::UpdateSoundStats() {
  ++counts_.statsUpdates;
  const bool on = Quillon::Utils::PrefsX::GetInt(Vars::SOUND_ON, 1) == 1;
  // Without a mixer there is no level to set (and no theme needs reading).
  std::shared_ptr<engine::AudioMixer> mixer = soundMixer ? soundMixer->audioMixer() : nullptr;
  if (soundMixer && !mixer && !mixerGoneReported_) {
    mixerGoneReported_ = true;
    engine::Log::Warning("The mixer of the group \"" + soundMixer->name() +
                         "\" no longer exists (keep the AudioMixer alive with its groups); \"soundVolume\" is not set.");
  }
  if (mixer) {
    // Switched off, this level stands and the theme is not read. Switched on, a missing GameFlow
    // gives the same level as a menu.
    float level = GameConstructor::MUTE;
    if (on) {
      const GameConstructor& theme = *GameConstructor::Instance();
      // A scene without the screen state machine has no match in play.
      GameFlow* gameplay = GameFlow::Instance();
      level = gameplay && gameplay->hudState == HudState::Play ? theme.SOUND_GAME_DB : theme.SOUND_MENU_DB;
    }
    mixer->SetFloat("soundVolume", level);
  }
  for (const auto& toggle : toggles) {
    // InitView sets the control silently, so SetSound is not called again from here.
    if (Sound_SFXToggle* t = toggle.Get()) t->InitView(on);
  }
}

}  // namespace Quillon::Glidepuck
