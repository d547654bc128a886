// WindowPopup: the base of every screen. Opening activates the screen's object
// and fires its "Show" trigger; closing fires "Hide" and leaves the object
// active (the hide animation decides what is left on screen). Opening an open
// screen, or closing a closed one, does nothing.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/HudState.h"

namespace Quillon::Glidepuck {

class WindowPopup : public engine::Component {
 public:
  std::string showTriggerKey = "Show";
  std::string closeTriggerKey = "Hide";
  engine::Ref<engine::Animator> animator;

  virtual void OpenWindow();
  virtual void CloseWindow();
  bool IsOpened() const { return isOpen; }

 protected:
  // The usual way a screen moves on: the click, this screen closes, then `next`.
  void ClickCloseAndGo(HudState next);

 private:
  bool isOpen = false;
};

}  // namespace Quillon::Glidepuck
