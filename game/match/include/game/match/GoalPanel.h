// GoalPanel: the goal banner. Its animation starts on the trigger "Goal";
// the animation's start and end events fade the table and end the goal pause.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Quillon::Glidepuck {

class GoalPanel : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  void OnGoal();
};

}  // namespace Quillon::Glidepuck
