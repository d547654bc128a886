/*
 * Opens and closes a screen through animator triggers, with isOpen making repeated calls harmless.
 * Closing leaves the object active; it fires the trigger and clears the flag.
 */
#include "game/flow/WindowPopup.h"

#include "engine/core/SceneObject.h"

namespace Quillon::Glidepuck {

void WindowPopup::OpenWindow() {
  if (isOpen) return;
  gameObject().SetActive(true);
  if (engine::Animator* a = animator.Get()) a->SetTrigger(showTriggerKey);
  isOpen = true;
}

void WindowPopup::CloseWindow() {
  if (!isOpen) return;
  if (engine::Animator* a = animator.Get()) a->SetTrigger(closeTriggerKey);
  isOpen = false;
}

}  // namespace Quillon::Glidepuck
