// PulsatorContainer: a group of interface animators that the PulsatorManager
// replays together. No behaviour of its own.
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Quillon::Glidepuck {

class PulsatorContainer : public engine::Component {
 public:
  // Designer data: the animators to pulse, in this order.
  std::vector<engine::Ref<engine::Animator>> animators;
};

}  // namespace Quillon::Glidepuck
