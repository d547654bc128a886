#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

ToggleGroup* Toggle::group() const { return group_.Get(); }


bool Toggle::IsInteractable() const { return interactable && EffectiveInteractable(gameObject()); }

void Toggle::Set(bool value, bool notify) {
  if (value == isOn_) {
    ShowGraphic();  // a graphic given after the value was set shows it now
    return;
  }
  ToggleGroup* g = group();
  // Without allowSwitchOff the chosen tab stays chosen until another is.
  if (!value && g && !g->allowSwitchOff && !g->AnyOtherOn(*this)) return;
  isOn_ = value;
  ShowGraphic();
  Ref<Toggle> self(this);
  if (value && g) g->TurnOthersOff(*this, notify);
  // A listener of the others may have destroyed or switched this one meanwhile.
  if (!self || isOn_ != value) return;
  if (notify) onValueChanged.Invoke(value);
}

void Toggle::ShowGraphic() {
  if (SceneObject* shown = graphic.Get()) shown->SetActive(isOn_);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
  if (ToggleGroup* old = group()) old->Remove(*this);
  group_ = newGroup;
  if (!newGroup) return;
  newGroup->Add(*this);
  if (isOn_) newGroup->TurnOthersOff(*this, true);
}

void Toggle::OnEnable() { ShowGraphic(); }

void Toggle::OnStart() { ShowGraphic(); }

void Toggle::OnDisable() {
  held_.clear();
  releasedPointer_.reset();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group()) g->Remove(*this);
}

void Toggle::OnPointerDown(const PointerEventData& data) {
  if (!IsInteractable()) return;  // taken, so nothing beneath reacts, but no flip
  if (std::find(held_.begin(), held_.end(), data.pointerId) == held_.end()) held_.push_back(data.pointerId);
}

void Toggle::OnPointerUp(const PointerEventData& data) {
  auto it = std::find(held_.begin(), held_.end(), data.pointerId);
  releasedPointer_.reset();
  if (it != held_.end()) {
    held_.erase(it);
    releasedPointer_ = data.pointerId;
  }
}

void Toggle::OnPointerClick(const PointerEventData& data) {
  if (releasedPointer_ != data.pointerId) return;
  releasedPointer_.reset();
  Press();
}

void Toggle::Press() {
  if (!IsInteractable()) return;
  ToggleGroup* g = group();
  if (isOn_ && g && !g->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

}  // namespace engine
