// EventSystem: delivers queued pointer events at the start of each frame,
// updates Input's touches and routes presses to interface elements.
//
// Hit test: among active UiRects that take presses (raycastTarget), outside
// any CanvasGroup branch that lets rays through, the topmost under the point
// wins (the last in the engine's order: later siblings are drawn over earlier
// ones). The press goes to the first PointerHandler found on that object or up
// its parents. World raycasters (added by the physics layer) are asked when no
// interface element is hit. A press of a pointer id that is already down
// first releases the old press (an up where it last was, never a click).
// Presses on descendants of a handler that claims drags pass to it when they
// turn into drags (see PointerHandler). A Scroll event goes to the nearest
// handler taking scrolls up from the interface object under it.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Component;
class SceneObject;

class EventSystem : public EngineSystem {
 public:
  // Finds the handler under a canvas point in the world, or nullptr.
  using Raycaster = std::function<Component*(Vec2 canvasPoint)>;

  EventSystem();
  ~EventSystem() override;
  // The event system added to the running engine, or nullptr.
  static EventSystem* Current();

  // Canvas pixels a pointer must move before its drags are delivered.
  int pixelDragThreshold = 10;

  void BeginFrame() override;
  void AddRaycaster(Raycaster raycaster) { raycasters_.push_back(std::move(raycaster)); }

  // True when pointer `pointerId` is down over an interface element that takes presses.
  bool IsPointerOverInterface(int pointerId) const;
  // The topmost interface object taking presses at a canvas point, or nullptr.
  SceneObject* InterfaceObjectAt(Vec2 canvasPoint) const;
  // The handler a press on `object` goes to: the first enabled PointerHandler
  // on it or up its parents, or nullptr.
  static Component* HandlerOf(SceneObject* object);

 private:
  void Dispatch(const PointerEvent& event);
  Component* HandlerAt(Vec2 canvasPoint, bool& overInterface) const;
  // The nearest handler claiming drags on `handler`'s object or up its parents, or nullptr.
  static Component* DragClaimer(Component* handler);

  struct Press {
    Ref<Component> handler;
    Vec2 pressPosition;
    Vec2 lastPosition;
    bool overInterface = false;
    bool useDragThreshold = true;
    bool dragging = false;
    bool clickable = true;  // false once a drag claimer took the press over
  };
  std::map<int, Press> presses_;
  std::vector<Raycaster> raycasters_;
  std::vector<PointerEvent> taken_;  // storage of the events being handled
};

}  // namespace engine
