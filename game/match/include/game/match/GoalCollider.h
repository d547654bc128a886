// GoalCollider: on each goal's trigger. A puck entering it during play is a
// goal against `playerSide`: sound (against the computer, a goal let in has
// a sound of its own), the banner told who scored, glow, vibration, then the
// goal routine.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/match/GoalPanel.h"
#include "game/match/PlayerSide.h"

namespace Quillon::Glidepuck {

class GoalCollider : public engine::Component {
 public:
  PlayerSide playerSide = PlayerSide::Bottom;
  engine::Ref<GoalPanel> goalPanel;
  engine::Ref<engine::Animator> goalColliderAnimator;

  void OnTriggerBegin(engine::Collider& other) override;
};

}  // namespace Quillon::Glidepuck
