/*
 * Combines the settings of the enabled CanvasGroups on an object and its ancestors, walking parent
 * by parent to the root. Disabled groups are skipped, and with no group the answers are 1 and
 * true.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

template <class Visit>
void ForEachGroupUp(const SceneObject& object, Visit visit) {
  for (const SceneObject* o = &object; o; o = o->parent()) {
    o->ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
      if (group.enabled()) visit(group);
    });
  }
}

}  // namespace

float EffectiveAlpha(const SceneObject& object) {
  float alpha = 1;
  // Nested groups multiply: 0.5 inside 0.5 gives 0.25. Clamping keeps a value above 1 from
  // brightening what another group fades.
  ForEachGroupUp(object, [&](const CanvasGroup& g) { alpha *= std::clamp(g.alpha, 0.0f, 1.0f); });
  return alpha;
}

bool EffectiveInteractable(const SceneObject& object) {
  bool result = true;
  ForEachGroupUp(object, [&](const CanvasGroup& g) { result = result && g.interactable; });
  return result;
}

bool EffectiveBlocksRaycasts(const SceneObject& object) {
  bool result = true;
  ForEachGroupUp(object, [&](const CanvasGroup& g) { result = result && g.blocksRaycasts; });
  return result;
}

}  // namespace engine
