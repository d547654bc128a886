// KeyNavigation: how keys and controllers treat the Button or Toggle on the
// same object. Without one, a button is an ordinary stop of the menu focus.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class KeyNavigation : public Component {
 public:
  // The screen's back or close button: Esc and a controller's B or Back press it.
  bool isBack = false;
  // Where the focus lands when the screen comes up (its main action).
  bool firstFocus = false;
  // False: the focus never stops here (a back button inside a match, whose
  // keys steer the strikers); Esc still presses it when isBack.
  bool focusable = true;
};

}  // namespace engine
