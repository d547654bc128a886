#include "GameManagers.h"

#include "engine/audio/AudioMixer.h"
#include "game/content/GameSounds.h"
#include "game/economy/DiamondManager.h"
#include "game/effects/ParticlePoolManager.h"
#include "game/services/AchievementTables.h"
#include "game/services/AchievmentManager.h"
#include "game/services/GpGamesInit.h"

namespace Quillon::Glidepuck {

using engine::SceneObject;

GameManagers BuildGameManagers(engine::Engine& engine, const MatchDesign& d, const AchievementTables& achievements) {
  GameManagers m;
  SceneObject& managers = SceneObject::Create("Managers");
  m.root = &managers;
  m.gameplay = &SceneObject::Create("GameplayManager", &managers).AddComponent<GameplayManager>();
  // One mixer for the whole run, with the two exposed levels the audio managers set.
  static const std::shared_ptr<engine::AudioMixer> mixer = [] {
    auto mix = engine::AudioMixer::Create("GameMixer");
    mix->AddGroup("Music", "musicVolume");
    mix->AddGroup("Sound", "soundVolume");
    return mix;
  }();
  const GameSounds& sounds = GameSounds::Shared();
  auto& sound = SceneObject::Create("SoundManager", &managers).AddComponent<SoundManager>();
  sound.clickMenuClip = sounds.clickMenu;
  sound.hitBorderClip = sounds.hitBorder;
  sound.puckHitClip = sounds.puckHit;
  sound.goalClip = sounds.goal;
  sound.winClip = sounds.win;
  sound.loseClip = sounds.lose;
  sound.soundMixer = mixer->FindGroup("Sound");
  m.sound = &sound;
  auto& music = SceneObject::Create("MusicManager", &managers).AddComponent<MusicManager>();
  music.musicMixer = mixer->FindGroup("Music");
  m.music = &music;
  m.vibro = &SceneObject::Create("VibroManager", &managers).AddComponent<VibroManager>();
  m.pulsator = &SceneObject::Create("PulsatorManager", &managers).AddComponent<PulsatorManager>();
  SceneObject::Create("DiamondManager", &managers).AddComponent<DiamondManager>();
  achievements.ApplyTo(SceneObject::Create("AchievmentManager", &managers).AddComponent<AchievmentManager>());
  SceneObject::Create("GpGamesInit", &managers).AddComponent<Quillon::Utils::GpGamesInit>();
  m.field = &SceneObject::Create("Gamefield", &managers).AddComponent<Gamefield>();
  auto& pool = SceneObject::Create("ParticlePoolManager", &managers).AddComponent<ParticlePoolManager>();
  pool.prefabs = {engine.templates().Load("HitSparks")};
  pool.amountPooledObj = d.particlePoolSize;
  pool.willGrow = d.particlePoolGrows;
  pool.destroyTime = d.particleDestroyTime;
  pool.parentPool = &SceneObject::Create("ParticlePool");
  return m;
}

}  // namespace Quillon::Glidepuck
