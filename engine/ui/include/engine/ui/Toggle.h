// Toggle: an on/off control (settings switches, page tabs).
//
// Contract:
// - A click (press and release by one pointer over it, while interactable:
//   its own flag and every CanvasGroup above) flips it. A toggle that is not
//   interactable still takes presses but never flips.
// - SetIsOn raises onValueChanged with the new value when the value changes;
//   setting the value it already has raises nothing. SetIsOnWithoutNotify
//   changes it silently.
// - In a ToggleGroup: turning one on turns the other members off first, each
//   raising its own onValueChanged (silently when the change itself is
//   silent), then the new one raises its own. Without allowSwitchOff the
//   member that is on cannot be turned off (a click on it does nothing), so
//   a tab stays selected. Membership does not depend on being active.
// - `graphic`, when set, is active exactly while the toggle is on (from its
//   first frame, or from the next SetIsOn / SetIsOnWithoutNotify).
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class SceneObject;
class ToggleGroup;

class Toggle : public Component, public PointerHandler {
 public:
  // Raised with the new value each time it changes (not by SetIsOnWithoutNotify).
  Event<bool> onValueChanged;
  bool interactable = true;
  // Shown while on (a check mark, a highlighted tab); optional.
  Ref<SceneObject> graphic;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }

  ToggleGroup* group() const;
  // Joins `newGroup` (nullptr: leaves its group). Joining while on turns the
  // group's other members off, as turning it on would.
  void SetGroup(ToggleGroup* newGroup);

  // Own flag and every CanvasGroup above say yes.
  bool IsInteractable() const;
  // Flips as a tap would (keys and controllers), if interactable.
  void Press();

  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;

 private:
  void Set(bool value, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
  std::vector<int> held_;               // pointers that went down while interactable
  std::optional<int> releasedPointer_;  // the press just released, waiting for its click
};

}  // namespace engine
