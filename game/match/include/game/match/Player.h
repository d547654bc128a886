// Player: the touch-steered striker. It glides to a new finger at 20 units/s,
// follows a dragging finger straight away, and never leaves its boundary.
// Fingers and the mouse reach it from the TouchZone of its half (TouchZone.h
// says how), keys and sticks from StrikerKeys through Push.
#pragma once

#include <cstdint>

#include "engine/core/Routine.h"
#include "game/match/BasePlayer.h"

namespace Quillon::Glidepuck {

class Player : public BasePlayer {
 public:
  static constexpr float kGlideSpeed = 20.0f;    // world units per second
  static constexpr float kGlideArrival = 0.2f;   // a glide ends this close to its target

  void OnTochDown(engine::Vec3 pos) override;
  void OnTouchMove(engine::Vec3 pos) override;
  // Keys or a stick push the striker for one physics step: it moves from where
  // it is towards `direction` (length 0..1; a key or a full stick is 1) at up
  // to kGlideSpeed, inside its boundary. Ends a glide.
  void Push(engine::Vec2 direction);
  void OnPhysicsStep() override;

  // How often the player has steered it so far (a finger or the mouse landing
  // or dragging, a push of the keys or a stick): the first-match hint goes at
  // the first one.
  uint64_t steers() const { return steers_; }

 private:
  engine::Vec3 ClampToBoundary(engine::Vec3 pos) const;
  static engine::Routine Glide(engine::Ref<Player> self, engine::Vec3 target, float speed);

  uint64_t steers_ = 0;
};

}  // namespace Quillon::Glidepuck
