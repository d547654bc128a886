#include "engine/anim/AnimationSystem.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace engine {

void AnimationSystem::LateFrame() {
  std::vector<Ref<Animator>> animators;
  for (Animator* animator : engine_.FindAll<Animator>()) animators.emplace_back(animator);
  for (const Ref<Animator>& ref : animators) {
    Animator* animator = ref.Get();
    if (!animator || !animator->isActiveAndEnabled()) continue;
    bool unscaled = animator->updateMode == AnimatorUpdateMode::Unscaled;
    animator->Evaluate(unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
  }
}

}  // namespace engine
