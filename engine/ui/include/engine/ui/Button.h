// Button: an interface element the player taps.
//
// Contract:
// - A click is a press and a release by the same pointer over this button
//   (the event system decides "over"). It raises onClick once, after the
//   pressed look has been taken off.
// - The button is interactable while its own `interactable` is true and no
//   CanvasGroup on it or above it says otherwise. A button that is not still
//   takes the presses that land on it, so nothing beneath reacts, but it never
//   clicks; a press clicks only if the button was interactable both when it
//   went down and when it came up.
// - Look: while held, the target graphic's object shrinks to `pressedScale`
//   and the graphic is tinted by `pressedTint`; while not interactable the
//   graphic is tinted by `disabledTint`. The values are put back afterwards,
//   unless something else changed them in the meantime (that value is kept).
//   Deactivating the button drops its presses and puts the look back.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Image;
class SceneObject;

class Button : public Component, public PointerHandler {
 public:
  // Raised by each click.
  Event<> onClick;
  bool interactable = true;
  // The picture that shows the look; none: the Image on this object, if any.
  // Without any picture the look only scales this object.
  Ref<Image> targetGraphic;
  // Scale while held, as a fraction of the resting scale (typical 0.9..0.97).
  float pressedScale = 0.94f;
  // Colour multipliers while held and while not interactable.
  Color pressedTint{0.85f, 0.85f, 0.85f, 1};
  Color disabledTint{0.7f, 0.7f, 0.7f, 0.5f};

  // Own flag and every CanvasGroup above say yes.
  bool IsInteractable() const;
  // A pointer that went down on it is still held.
  bool isPressed() const { return !held_.empty(); }
  // Clicks as a tap would (keys and controllers), if interactable.
  void Press();

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;

 private:
  enum class Look { Normal, Pressed, Disabled };
  Look WantedLook() const;
  void ShowLook(Look look);
  // Puts back what the current look changed, where nobody changed it since.
  void TakeOffLook();
  Image* graphic() const;

  std::vector<int> held_;               // pointers that went down while interactable
  std::optional<int> releasedPointer_;  // the press just released, waiting for its click
  Look look_ = Look::Normal;
  Ref<Image> lookGraphic_;
  Ref<SceneObject> lookObject_;
  Color restColor_, lookColor_;
  Vec3 restScale_, lookScale_;
};

}  // namespace engine
