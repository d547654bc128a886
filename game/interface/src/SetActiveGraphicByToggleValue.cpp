/*
 * Switches two objects in opposition, so one call updates both.
 */
#include "game/interface/SetActiveGraphicByToggleValue.h"

void SetActiveGraphicByToggleValue::SetActiveByToggle(bool value) {
  objFor_True->SetActive(value);
  objFor_False->SetActive(!value);
}
