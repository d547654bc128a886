// ToggleGroup: makes its Toggles behave as one choice (tabs): at most one is
// on, and without allowSwitchOff the one that is on stays on until another is
// chosen. Toggles join with Toggle::SetGroup; the rules live in Toggle.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  // true: the toggle that is on may be switched off, leaving none on.
  bool allowSwitchOff = false;

  // Members that still exist, in the order they joined.
  std::vector<Toggle*> toggles() const;
  // The first member that is on, or nullptr.
  Toggle* ActiveToggle() const;
  bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }

 private:
  friend class Toggle;
  void Add(Toggle& toggle);
  void Remove(Toggle& toggle);
  // True if a member other than `toggle` is on.
  bool AnyOtherOn(const Toggle& toggle) const;
  // Turns every member but `keep` off, each raising its event when `notify`.
  void TurnOthersOff(const Toggle& keep, bool notify);

  std::vector<Ref<Toggle>> members_;
};

}  // namespace engine
