/*
 * Once per late frame, steps each active Animator by scaled or unscaled delta time, testing it
 * again because an earlier one's callbacks may have disabled it.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

void AnimationSystem::LateFrame() {
  engine_.ForEachActive<Animator>([](Animator& animator) {
    if (!animator.isActiveAndEnabled()) return;
    bool unscaled = animator.updateMode == AnimatorUpdateMode::Unscaled;
    animator.Evaluate(unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
  });
}

}  // namespace engine
