/*
 * Creates the manager objects of the game scene, copies designer settings, sound clips and mixer
 * groups into them, and hands back pointers to the ones that later builders wire up. Most managers
 * hang under one "Managers" object, while developer mode, the ad manager and the particle pool's
 * parent get objects of their own. Managers absent from the returned struct are reached in other
 * ways, such as DiamondManager::Instance().
 */
#include "GameManagers.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/EngineContext.h"
#include "game/content/GameSounds.h"
#include "game/economy/DiamondManager.h"
#include "game/flow/BackgroundPause.h"
#include "game/effects/ParticlePoolManager.h"
#include "game/ads/AdTest.h"
#include "game/services/AchievementTables.h"
#include "game/services/AchievmentManager.h"
#include "game/services/Godmode.h"
#include "game/services/GpGamesInit.h"
#include "RunMixer.h"

namespace Quillon::Glidepuck {

using engine::SceneObject;

namespace {

// Developer mode with the designer's test-build switches, set before it wakes.
void BuildGodmode(const ServicesDesign& s) {
  SceneObject& object = SceneObject::Create("Godmode");
  // A component added to an inactive object does not wake yet, so both switches are already set
  // when SetActive(true) lets it start.
  object.SetActive(false);
  auto& godmode = object.AddComponent<Godmode>();
  godmode.clearAllOnce = s.clearAllOnce;
  godmode.addedMoney = s.addedMoney;
  object.SetActive(true);
}

Quillon::Ads::AdManager& BuildAdManager(const ServicesDesign& s) {
  auto& ads = SceneObject::Create("AdManager").AddComponent<Quillon::Ads::AdManager>();
  ads.orbisAdGameIdGoogle = s.adGameIdAndroid;
  ads.orbisAdGameIdIos = s.adGameIdIos;
  ads.delayBeforeFirstAd = s.delayBeforeFirstAd;
  ads.delayFromLastAd = s.delayFromLastAd;
  ads.showAdOnExit = s.showAdOnExit;
  return ads;
}

}  // namespace

// The returned pointers own nothing: the components belong to their scene objects, so the struct
// is meant for wiring while the scene is built.
GameManagers BuildGameManagers(engine::Engine& engine, const MatchDesign& d, const AchievementTables& achievements,
                               const ServicesDesign& services) {
  GameManagers m;
  SceneObject& managers = SceneObject::Create("Managers");
  m.root = &managers;
  SceneObject::Create("DiamondManager", &managers).AddComponent<DiamondManager>();
  BuildGodmode(services);
  m.ads = &BuildAdManager(services);
  // The ad manager's debug buttons; drawn only under the debug overlay.
  SceneObject::Create("AdTest", &managers).AddComponent<Quillon::Ads::AdTest>();
  m.gameplay = &SceneObject::Create("GameplayManager", &managers).AddComponent<GameplayManager>();
  SceneObject::Create("BackgroundPause", &managers).AddComponent<BackgroundPause>();
  // One mixer for the whole run, with the two exposed levels the audio managers set.
  const std::shared_ptr<engine::AudioMixer> mixer = engine::EngineContext::Current().Get<RunMixer>().mixer;
  const GameSounds& sounds = GameSounds::Shared();
  auto& sound = SceneObject::Create("SoundManager", &managers).AddComponent<SoundManager>();
  sound.clickMenuClip = sounds.clickMenu;
  sound.hitBorderClip = sounds.hitBorder;
  sound.puckHitClip = sounds.puckHit;
  sound.goalClip = sounds.goal;
  sound.concededGoalClip = sounds.concededGoal;
  sound.winClip = sounds.win;
  sound.loseClip = sounds.lose;
  // This group and the "Music" group below come from the same mixer. The "mixer" state member
  // later goes back from each group to its mixer to read the two volumes.
  sound.soundMixer = mixer->FindGroup("Sound");
  m.sound = &sound;
  auto& music = SceneObject::Create("MusicManager", &managers).AddComponent<MusicManager>();
  music.musicMixer = mixer->FindGroup("Music");
  m.music = &music;
  m.vibro = &SceneObject::Create("VibroManager", &managers).AddComponent<VibroManager>();
  m.pulsator = &SceneObject::Create("PulsatorManager", &managers).AddComponent<PulsatorManager>();
  // The tables write themselves into the new manager. GameServiceCatalog draws on the same tables,
  // so the manager and the service catalog start from one source.
  achievements.ApplyTo(SceneObject::Create("AchievmentManager", &managers).AddComponent<AchievmentManager>());
  SceneObject::Create("GpGamesInit", &managers).AddComponent<Quillon::Utils::GpGamesInit>();
  m.field = &SceneObject::Create("Gamefield", &managers).AddComponent<Gamefield>();
  auto& pool = SceneObject::Create("ParticlePoolManager", &managers).AddComponent<ParticlePoolManager>();
  // Needs the template to be registered already, which is why BuildGameScene registers its
  // templates before it calls this function.
  pool.prefabs = {engine.templates().Load("HitSparks")};
  pool.amountPooledObj = d.particlePoolSize;
  pool.willGrow = d.particlePoolGrows;
  pool.destroyTime = d.particleDestroyTime;
  pool.parentPool = &SceneObject::Create("ParticlePool");
  return m;
}

}  // namespace Quillon::Glidepuck
