// SetActiveGraphicByToggleValue: a two-state picture for a toggle - one
// object shown while it is on, the other while it is off.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class SetActiveGraphicByToggleValue : public engine::Component {
 public:
  // Designer-set: shown while the toggle is on / off.
  engine::Ref<engine::SceneObject> objFor_True;
  engine::Ref<engine::SceneObject> objFor_False;

  // A toggle's value-changed binding: objFor_True active = value, objFor_False the opposite.
  void SetActiveByToggle(bool value);
};
