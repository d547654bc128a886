/*
 * Drives one animator flag, "Black": FadeIn sets it, FadeOut clears it, and without an animator
 * both do nothing.
 */
#include "game/screens/CameraFader.h"

namespace Quillon::Glidepuck {

void CameraFader::FadeIn() {
  if (engine::Animator* a = animator.Get()) a->SetBool("Black", true);
}

void CameraFader::FadeOut() {
  if (engine::Animator* a = animator.Get()) a->SetBool("Black", false);
}

}  // namespace Quillon::Glidepuck
