// PointerHandler: what a component implements to receive pointers from the
// event system. A press goes to the handler of the topmost element under the
// pointer; that pointer's drags and its release go to the same handler,
// wherever the pointer is by then. Drags begin once the pointer has moved
// past the event system's drag threshold. A click follows a release over the
// element that took the press.
//
// A handler that claims drags (a scroll view) takes over the presses that go
// down on its descendants once they turn into drags: the element that took
// the press gets its release at that moment, the claimer gets the drag from
// its start, its moves and the release, and the press clicks nothing. So a
// tap on a button in a scroll view clicks it, and a swipe over it scrolls.
//
// A wheel turn (or a touchpad's two-finger scroll) goes to the nearest
// handler up from the element under the pointer that takes scrolls.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;       // canvas space
  Vec2 pressPosition;  // where this pointer went down
  Vec2 delta;          // movement since the previous event of this pointer
  Vec2 scroll;         // OnScroll: wheel steps, +y away from the player (up the page)
  // A handler may clear this to receive every later move of this press at
  // once, without waiting for the pointer to pass the drag threshold.
  mutable bool useDragThreshold = true;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // True for a handler that takes over the drags of presses below it.
  virtual bool ClaimsDrags() const { return false; }
  virtual void OnPointerDown(const PointerEventData&) {}
  // A press has moved past the threshold and its drags come here from now on.
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  // A wheel turn over it; true when it took the turn (else it goes on up).
  virtual bool OnScroll(const PointerEventData&) { return false; }
};

}  // namespace engine
