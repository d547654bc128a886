// The "Managers" object of the game scene and the managers on it: the wallet,
// the state machine, sound, music, vibration, pulses, achievements, game
// services, the match field and the particle pool, with the audio mixer; and
// the two that outlive the scene, each on its own object: developer mode
// (first, so its one-time erase comes before anything reads a saved value)
// and the ad manager.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VibroManager.h"
#include "game/effects/PulsatorManager.h"
#include "game/flow/GameplayManager.h"
#include "game/match/Gamefield.h"
#include "MatchDesign.h"
#include "ServicesDesign.h"
#include "game/ads/AdManager.h"
#include "game/services/AchievementTables.h"

namespace Quillon::Glidepuck {

// The managers the rest of the scene is wired to.
struct GameManagers {
  engine::SceneObject* root = nullptr;  // "Managers"; later managers join it as children
  GameplayManager* gameplay = nullptr;
  SoundManager* sound = nullptr;
  MusicManager* music = nullptr;
  VibroManager* vibro = nullptr;
  PulsatorManager* pulsator = nullptr;
  Gamefield* field = nullptr;
  Quillon::Ads::AdManager* ads = nullptr;
};

// Builds the managers; the "HitSparks" template must be registered before.
GameManagers BuildGameManagers(engine::Engine& engine, const MatchDesign& design,
                               const AchievementTables& achievements, const ServicesDesign& services);

}  // namespace Quillon::Glidepuck
