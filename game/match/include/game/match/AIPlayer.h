// AIPlayer: the computer's striker. Each physics step in Play it picks a
// target from where the puck is - tracking it along its home line while the
// puck is in the person's half, chasing it in its own half, falling back in
// front of its goal (with one small kick) when a moving puck is deep in its
// end - and moves towards the target at the difficulty's speed.
#pragma once

#include "engine/core/Ref.h"
#include "game/match/AISpeeds.h"
#include "game/match/BasePlayer.h"

namespace Quillon::Glidepuck {

class PuckScript;

class AIPlayer : public BasePlayer {
 public:
  // Puck y above which a moving puck makes the striker fall back.
  static constexpr float kDeepZoneY = 4.1f;

  void OnCreate() override;
  void OnPhysicsStep() override;
  void SetPuck(PuckScript* _puck);
  // World units per second for the chosen difficulty, from `speeds`
  // (Normal 5, Hard 7, anything else 3 in the shipped data).
  float GetMovementSpeed() const;

  // Designer-set: the speed at each difficulty (assets/rewards.json).
  AISpeeds speeds;

  // Read by the debug overlay and tests.
  engine::Vec3 target() const { return targetPos; }
  float offset() const { return offsetXFromTarget; }
  bool firstTimeInOpponentsHalf() const { return isFirstTimeOpponentsHals; }

 private:
  engine::Ref<PuckScript> puck;
  bool isFirstTimeOpponentsHals = true;
  float offsetXFromTarget = 0;
  engine::Vec3 targetPos{};
};

}  // namespace Quillon::Glidepuck
