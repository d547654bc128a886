/*
 * Turns pointer events into clicks and keeps an image's colour and an object's scale in step with
 * the button's state. Presses taken while interactable go into held_, a release moves that pointer
 * to releasedPointer_, and only a click from that same pointer raises onClick. The look is worked
 * out again on enable, each frame and at each press or release, and disabling drops held pointers
 * and restores the resting look.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {
Color Tint(Color c, Color by) { return {c.r * by.r, c.g * by.g, c.b * by.b, c.a * by.a}; }
}  // namespace

bool Button::IsInteractable() const { return interactable && EffectiveInteractable(gameObject()); }

Image* Button::graphic() const {
  if (Image* image = targetGraphic.Get()) return image;
  return gameObject().GetComponent<Image>();
}

Button::Look Button::WantedLook() const {
  if (!IsInteractable()) return Look::Disabled;
  return held_.empty() ? Look::Normal : Look::Pressed;
}

// Puts back the resting colour and scale only where the look's own values are still in place, so a
// change made by other code meanwhile survives.
void Button::TakeOffLook() {
  if (Image* image = lookGraphic_.Get(); image && image->color == lookColor_) image->color = restColor_;
  if (SceneObject* object = lookObject_.Get(); object && object->transform().localScale() == lookScale_) {
    object->transform().SetLocalScale(restScale_);
  }
  lookGraphic_ = nullptr;
  lookObject_ = nullptr;
  look_ = Look::Normal;
}

void Button::ShowLook(Look look) {
  if (look == look_) return;
  // The old look comes off first; otherwise going from Pressed to Disabled would record the tinted
  // colour as the resting one and tints would pile up.
  TakeOffLook();
  if (look == Look::Normal) return;
  look_ = look;
  Image* image = graphic();
  SceneObject& object = image ? image->gameObject() : gameObject();
  lookGraphic_ = image;
  lookObject_ = object;
  if (image) {
    restColor_ = image->color;
    lookColor_ = Tint(restColor_, look == Look::Pressed ? pressedTint : disabledTint);
    image->color = lookColor_;
  }
  restScale_ = object.transform().localScale();
  lookScale_ = look == Look::Pressed ? restScale_ * pressedScale : restScale_;
  object.transform().SetLocalScale(lookScale_);
}

void Button::OnEnable() { ShowLook(WantedLook()); }

void Button::OnDisable() {
  held_.clear();
  releasedPointer_.reset();
  TakeOffLook();
}

// Interactable can change without telling the button (its flag, a CanvasGroup above).
void Button::OnFrame() { ShowLook(WantedLook()); }

void Button::OnPointerDown(const PointerEventData& data) {
  if (!IsInteractable()) return;  // taken, so nothing beneath reacts, but no click
  if (std::find(held_.begin(), held_.end(), data.pointerId) == held_.end()) held_.push_back(data.pointerId);
  ShowLook(WantedLook());
}

void Button::OnPointerUp(const PointerEventData& data) {
  auto it = std::find(held_.begin(), held_.end(), data.pointerId);
  // Cleared first, so a press that began while not interactable leaves nothing for a click to
  // match.
  releasedPointer_.reset();
  if (it != held_.end()) {
    held_.erase(it);
    releasedPointer_ = data.pointerId;
  }
  ShowLook(WantedLook());
}

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData& data) {
  if (releasedPointer_ != data.pointerId) return;
  releasedPointer_.reset();
  if (!IsInteractable()) return;
  // Listeners may close the screen or destroy this button: nothing after this line.
  onClick.Invoke();
}

}  // namespace engine
