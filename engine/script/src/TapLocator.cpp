#include "engine/script/TapLocator.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

bool Interactable(Component* handler) {
  if (auto* button = dynamic_cast<Button*>(handler)) return button->IsInteractable();
  if (auto* toggle = dynamic_cast<Toggle*>(handler)) return toggle->IsInteractable();
  return true;
}

}  // namespace

TapSpot TapLocator::Inspect(SceneObject& object) {
  TapSpot spot;
  spot.path = object.Path();
  UiRect* rect = object.GetComponent<UiRect>();
  if (!rect) {
    spot.blocked = "it is not part of the interface";
    return spot;
  }
  spot.alpha = EffectiveAlpha(object);
  Rect seen = rect->canvasRect().Intersection({0, 0, UiRect::kReferenceWidth, UiRect::kReferenceHeight});
  if (std::optional<Rect> clip = rect->ClipRect()) seen = seen.Intersection(*clip);
  spot.rect = seen;
  if (seen.width <= 0 || seen.height <= 0) {
    spot.blocked = rect->ClipRect() ? "it is scrolled out of its window" : "it is off the screen";
    return spot;
  }
  if (spot.alpha <= 0) {
    spot.blocked = "it is hidden (fully transparent)";
    return spot;
  }
  Component* handler = EventSystem::HandlerOf(&object);
  if (!handler) {
    spot.blocked = "it takes no presses";
    return spot;
  }
  if (!EffectiveBlocksRaycasts(object)) {
    spot.blocked = "it lets presses through (its screen is closed)";
    return spot;
  }
  EventSystem* events = EventSystem::Current();
  if (!events) {
    spot.blocked = "nothing routes presses in this run";
    return spot;
  }
  SceneObject* hit = events->InterfaceObjectAt(seen.Center());
  if (EventSystem::HandlerOf(hit) != handler) {
    spot.blocked = hit ? "it is covered by " + hit->Path() : "a press there reaches nothing";
    return spot;
  }
  if (!Interactable(handler)) spot.blocked = "it is not interactable";
  return spot;
}

TapSpot TapLocator::Locate(const std::string& pathSuffix) {
  TapSpot first;
  for (SceneObject* object : Engine::Current().FindObjectsByPath(pathSuffix)) {
    TapSpot spot = Inspect(*object);
    if (spot.tappable()) return spot;
    if (first.path.empty()) first = std::move(spot);
  }
  if (first.path.empty()) first.blocked = "no active object's path ends with it";
  return first;
}

}  // namespace engine
