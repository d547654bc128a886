// GoalPocket: the pocket behind a goal mouth, on the goal's trigger. A puck
// that enters it is caught, whatever the screen state: every physics step it
// keeps only part of its speed and is drawn towards the pocket's resting
// point, so it settles behind the goal line and never rolls back onto the
// table. It is let go once something places it far from the pocket (the
// reset after a goal) or it is gone (a cleared table).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody2D.h"

namespace Quillon::Glidepuck {

class GoalPocket : public engine::Component {
 public:
  // Designer data.
  engine::Vec2 restPoint{};  // where a caught puck comes to rest, world units
  float keepSpeed = 0.55f;   // fraction of a caught puck's speed left after each physics step
  float pull = 6.0f;         // speed towards the rest point per unit of distance, 1/s
  float holdRadius = 2.0f;   // a caught puck farther than this from the rest point is let go, world units

  // The puck held now, or none.
  engine::RigidBody2D* caught() const { return caught_.Get(); }

  void OnTriggerBegin(engine::Collider& other) override;
  void OnPhysicsStep() override;

 private:
  engine::Ref<engine::RigidBody2D> caught_;
};

}  // namespace Quillon::Glidepuck
