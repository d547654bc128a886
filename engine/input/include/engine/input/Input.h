// Input: pointer events and the current touches.
//
// Every physical pointer (a finger, or the mouse as pointer id -1) reaches the
// game once, as PointerEvents in canvas space (1080 x 1920 reference pixels,
// origin top-left). A turn of the mouse wheel or a two-finger scroll on a
// touchpad is a Scroll event of the mouse at the pointer's place. The window layer and the automation script queue events;
// the event system delivers them at the start of the next frame, in order.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
  enum class Kind { Down, Move, Up, Scroll };
  Kind kind;
  int id;          // finger id, or kMousePointer
  Vec2 position;   // canvas space
  // Scroll: wheel steps (fractions from a touchpad); +y turns away from the player (up the page), +x right.
  Vec2 scroll{};
};

struct Touch {
  enum class Phase { Began, Moved, Stationary, Ended };
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  Phase phase = Phase::Began;
};

class Input {
 public:
  static constexpr int kMousePointer = -1;

  // Queues an event for the next frame (noting the finger or the mouse as the last input).
  static void Queue(PointerEvent event);
  // Pointers currently down (and those released this frame, phase Ended).
  static int touchCount();
  static Touch GetTouch(int index);

  // Event-system side.
  static std::vector<PointerEvent> TakeQueued();
  // The same into `into` (emptied first), which gives the queue its storage
  // in exchange: a caller keeping `into` queues and takes without allocating.
  static void TakeQueued(std::vector<PointerEvent>& into);
  // Drops the touches that ended last frame and marks the rest stationary.
  static void BeginFrame();
  static void Apply(const PointerEvent& event);
  // Drops the queued events and the touches (nothing to do outside a run).
  static void Reset();
};

}  // namespace engine
