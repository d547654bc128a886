/*
 * Opens and closes popups through animator triggers, with isOpen turning repeated calls into
 * no-ops.
 */
#include "game/screens/WindowPopup.h"

#include "engine/core/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/screens/ScreenFlow.h"

namespace Quillon::Glidepuck {

void WindowPopup::OpenWindow() {
  if (isOpen) return;
  gameObject().SetActive(true);
  if (engine::Animator* a = animator.Get()) a->SetTrigger(showTriggerKey);
  isOpen = true;
}

void WindowPopup::CloseWindow() {
  if (!isOpen) return;
  // The object stays active here, which leaves a closing animation visible; only the trigger and
  // the flag change.
  if (engine::Animator* a = animator.Get()) a->SetTrigger(closeTriggerKey);
  isOpen = false;
}

void WindowPopup::ClickCloseAndGo(HudState next) {
  SoundManager::Instance()->PlayMenuClickSound();
  CloseWindow();
  ScreenFlow::Current().ChangeHudState(next);
}

}  // namespace Quillon::Glidepuck
