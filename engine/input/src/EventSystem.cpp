#include "engine/input/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/UiRect.h"

namespace engine {
namespace {
PointerHandler* AsHandler(Component* c) { return dynamic_cast<PointerHandler*>(c); }
}  // namespace

Component* EventSystem::HandlerOf(SceneObject* object) {
  for (SceneObject* o = object; o; o = o->parent()) {
    for (auto& c : o->components()) {
      if (c->isActiveAndEnabled() && AsHandler(c.get())) return c.get();
    }
  }
  return nullptr;
}

EventSystem::EventSystem() = default;
EventSystem::~EventSystem() {
  // Leaves the running engine so that it does not keep a pointer to a destroyed system.
  if (Engine* running = Engine::Running()) running->RemoveSystem(this);
}
EventSystem* EventSystem::Current() { return Engine::CurrentSystem<EventSystem>(); }

void EventSystem::BeginFrame() {
  Input::BeginFrame();
  // Out of the member while handlers run; handed back with its storage.
  std::vector<PointerEvent> events = std::move(taken_);
  // Swaps buffers with the queue, so events that handlers queue during the loop wait for the next
  // frame and do not disturb the iteration.
  Input::TakeQueued(events);
  for (const PointerEvent& event : events) {
    Input::Apply(event);
    Dispatch(event);
  }
  events.clear();
  taken_ = std::move(events);
}

SceneObject* EventSystem::InterfaceObjectAt(Vec2 point) const {
  SceneObject* top = nullptr;
  // The engine's kept list of rects, in its order (each object's first rect counts).
  Engine::Current().ForEachActive<UiRect>([&](UiRect& r) {
    SceneObject& o = r.gameObject();
    if (r.raycastTarget && r.isActiveAndEnabled() && o.GetComponent<UiRect>() == &r && r.ContainsVisible(point) &&
        EffectiveBlocksRaycasts(o)) {
      // Each later match overwrites the earlier one, which leaves the last in drawing order.
      top = &o;
    }
  });
  return top;
}

Component* EventSystem::HandlerAt(Vec2 point, bool& overInterface) const {
  if (SceneObject* hit = InterfaceObjectAt(point)) {
    overInterface = true;
    return HandlerOf(hit);
  }
  overInterface = false;
  for (const Raycaster& raycaster : raycasters_) {
    if (Component* c = raycaster(point)) return c;
  }
  return nullptr;
}

Component* EventSystem::DragClaimer(Component* handler) {
  if (!handler) return nullptr;
  // The search starts at the handler's own object, so a handler that claims drags itself is found
  // before its parents.
  for (SceneObject* o = &handler->gameObject(); o; o = o->parent()) {
    for (auto& c : o->components()) {
      PointerHandler* h = AsHandler(c.get());
      if (h && c->isActiveAndEnabled() && h->ClaimsDrags()) return c.get();
    }
  }
  return nullptr;
}

bool EventSystem::IsPointerOverInterface(int pointerId) const {
  auto it = presses_.find(pointerId);
  // Tests the interface as it is now at the pointer's last position, not as it was when the press
  // began.
  if (it != presses_.end()) return InterfaceObjectAt(it->second.lastPosition) != nullptr;
  // After an Up the press is already gone, but the touch stays listed as Ended until the next
  // frame and can still answer.
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    if (t.fingerId == pointerId) return InterfaceObjectAt(t.position) != nullptr;
  }
  return false;
}

void EventSystem::Dispatch(const PointerEvent& event) {
  PointerEventData data;
  data.pointerId = event.id;
  data.position = event.position;
  switch (event.kind) {
    case PointerEvent::Kind::Down: {
      // A press of an id that is still down (its release was lost): the old
      // press is released first, where it last was, with no click.
      if (auto held = presses_.find(event.id); held != presses_.end()) {
        Press old = held->second;
        presses_.erase(held);
        PointerEventData release;
        release.pointerId = event.id;
        release.position = old.lastPosition;
        release.pressPosition = old.pressPosition;
        if (PointerHandler* h = AsHandler(old.handler.Get())) h->OnPointerUp(release);
      }
      Press press;
      press.handler = HandlerAt(event.position, press.overInterface);
      press.pressPosition = press.lastPosition = event.position;
      presses_[event.id] = press;
      data.pressPosition = event.position;
      if (PointerHandler* h = AsHandler(press.handler.Get())) h->OnPointerDown(data);
      if (auto again = presses_.find(event.id); again != presses_.end()) {
        again->second.useDragThreshold = data.useDragThreshold;
      }
      break;
    }
    case PointerEvent::Kind::Move: {
      auto it = presses_.find(event.id);
      if (it == presses_.end()) return;
      Press& press = it->second;
      data.pressPosition = press.pressPosition;
      data.delta = event.position - press.lastPosition;
      press.lastPosition = event.position;
      if (!press.dragging) {
        float moved = (event.position - press.pressPosition).Magnitude();
        if (press.useDragThreshold && moved <= static_cast<float>(pixelDragThreshold)) return;
        press.dragging = true;
        Component* claimer = DragClaimer(press.handler.Get());
        if (claimer && claimer != press.handler.Get()) {
          // The element under the finger lets go without a click; the claimer drags from here on.
          Ref<Component> claimerRef(claimer);
          if (PointerHandler* h = AsHandler(press.handler.Get())) h->OnPointerUp(data);
          auto again = presses_.find(event.id);
          if (again == presses_.end() || !claimerRef) return;
          again->second.handler = claimerRef;
          again->second.clickable = false;
        }
        auto again = presses_.find(event.id);
        if (again == presses_.end()) return;
        if (PointerHandler* h = AsHandler(again->second.handler.Get())) h->OnBeginDrag(data);
      }
      it = presses_.find(event.id);
      if (it == presses_.end()) return;
      Press& current = it->second;
      data.useDragThreshold = current.useDragThreshold;
      if (PointerHandler* h = AsHandler(current.handler.Get())) h->OnDrag(data);
      // Keep the handler's choice of threshold for the rest of this press.
      if (auto again = presses_.find(event.id); again != presses_.end()) {
        again->second.useDragThreshold = data.useDragThreshold;
      }
      break;
    }
    case PointerEvent::Kind::Scroll: {
      data.pressPosition = event.position;
      data.scroll = event.scroll;
      SceneObject* hit = InterfaceObjectAt(event.position);
      for (SceneObject* o = hit; o; o = o->parent()) {
        for (auto& c : o->components()) {
          PointerHandler* h = AsHandler(c.get());
          if (h && c->isActiveAndEnabled() && h->OnScroll(data)) return;
        }
      }
      break;
    }
    case PointerEvent::Kind::Up: {
      auto it = presses_.find(event.id);
      if (it == presses_.end()) return;
      Press press = it->second;
      presses_.erase(it);
      data.pressPosition = press.pressPosition;
      data.delta = event.position - press.lastPosition;
      PointerHandler* h = AsHandler(press.handler.Get());
      if (!h) return;
      h->OnPointerUp(data);
      bool over = false;
      if (press.clickable && press.handler && HandlerAt(event.position, over) == press.handler.Get()) {
        if (PointerHandler* again = AsHandler(press.handler.Get())) again->OnPointerClick(data);
      }
      break;
    }
  }
}

}  // namespace engine
