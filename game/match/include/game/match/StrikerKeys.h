// StrikerKeys: steers a touch striker from the keyboard and a game controller.
//
// The bottom striker answers to W A S D and the first controller's left
// stick, the top one to the arrow keys and the second controller's left
// stick; against the computer the person's striker answers to both sets.
// Keys and sticks push the striker at the glide speed (a stick in proportion
// to how far it is pushed) inside its boundary; while a finger or the mouse
// is down on the striker's half, the pointer steers and the keys wait. With
// nothing pressed the striker stays where it is.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/match/PlayerSide.h"

namespace Quillon::Glidepuck {

class StrikerKeys : public engine::Component {
 public:
  // The half this striker plays (designer-set on its template).
  PlayerSide side = PlayerSide::Bottom;

  void OnPhysicsStep() override;

  // The push the keys and sticks of `side` ask for now, length 0..1.
  static engine::Vec2 Direction(PlayerSide side);
};

}  // namespace Quillon::Glidepuck
