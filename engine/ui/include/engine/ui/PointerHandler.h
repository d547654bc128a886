// PointerHandler: what a component implements to receive pointers from the
// event system. A press goes to the handler of the topmost element under the
// pointer; that pointer's drags and its release go to the same handler,
// wherever the pointer is by then. Drags begin once the pointer has moved
// past the event system's drag threshold. A click follows a release over the
// element that took the press.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;       // canvas space
  Vec2 pressPosition;  // where this pointer went down
  Vec2 delta;          // movement since the previous event of this pointer
  // A handler may clear this to receive every later move of this press at
  // once, without waiting for the pointer to pass the drag threshold.
  mutable bool useDragThreshold = true;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace engine
