// CameraFader: darkens the table behind the screens (FadeIn) or reveals it
// (FadeOut) through the animation parameter "Black".
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Quillon::Glidepuck {

class CameraFader : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;

  void FadeIn();
  void FadeOut();
};

}  // namespace Quillon::Glidepuck
