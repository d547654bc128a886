// CanvasGroup: fades and locks a whole branch of the interface.
//
// The effective alpha of an object is the product of the alphas of every
// enabled CanvasGroup on it and on its ancestors (each clamped to 0..1);
// Image and TextLabel multiply their colour's alpha by it. Animators' Alpha
// tracks write CanvasGroup::alpha. `interactable` and `blocksRaycasts` hold
// for the branch in the same way: one group that says false is enough.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Component {
 public:
  float alpha = 1;  // 0 = invisible .. 1 = as drawn
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Product of the enabled CanvasGroup alphas of `object` and its ancestors, 0..1.
float EffectiveAlpha(const SceneObject& object);
// False when an enabled CanvasGroup on `object` or an ancestor is not interactable.
bool EffectiveInteractable(const SceneObject& object);
// False when an enabled CanvasGroup on `object` or an ancestor does not block raycasts.
bool EffectiveBlocksRaycasts(const SceneObject& object);

}  // namespace engine
