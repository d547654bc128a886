/*
 * Keeps weak references to its toggles and switches the others off when one is chosen. Destroyed
 * members are skipped when read and dropped at the next Add or Remove.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> alive;
  for (const Ref<Toggle>& ref : members_) {
    if (Toggle* t = ref.Get()) alive.push_back(t);
  }
  return alive;
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : toggles()) {
    if (t->isOn()) return t;
  }
  return nullptr;
}

void ToggleGroup::Add(Toggle& toggle) {
  // Removing first keeps a toggle from being listed twice; adding it again moves it to the end,
  // and ActiveToggle returns the first one on.
  Remove(toggle);
  members_.emplace_back(toggle);
}

void ToggleGroup::Remove(Toggle& toggle) {
  // Dead members go too.
  members_.erase(std::remove_if(members_.begin(), members_.end(),
                                [&](const Ref<Toggle>& r) { return r == nullptr || r == &toggle; }),
                 members_.end());
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
  for (Toggle* t : toggles()) {
    if (t != &toggle && t->isOn()) return true;
  }
  return false;
}

void ToggleGroup::TurnOthersOff(const Toggle& keep, bool notify) {
  // A snapshot: listeners may change the group or destroy members.
  std::vector<Ref<Toggle>> members = members_;
  for (const Ref<Toggle>& ref : members) {
    Toggle* t = ref.Get();
    // The state is read at this toggle's turn, since an earlier listener may already have switched
    // it off.
    if (!t || t == &keep || !t->isOn()) continue;
    if (notify) {
      t->SetIsOn(false);
    } else {
      t->SetIsOnWithoutNotify(false);
    }
  }
}

}  // namespace engine
