// LastInput: the kind of input the player used last - a finger, the mouse,
// the keys or a game controller - so the game can speak of the one in hand,
// and a running count of pointer uses (any press, move or wheel turn of a
// finger, the mouse or a script's tap), by which the menu focus knows the
// player has turned to pointing.
//
// The host notes the mouse, the keys and the controllers as SDL reports them;
// Input notes fingers and the mouse as their pointer events are queued.
#pragma once

#include <cstdint>

namespace engine {

class LastInput {
 public:
  enum class Kind { None, Touch, Mouse, Keys, Controller };

  // The last kind used this run; None before any.
  static Kind kind();
  // Notes a use of `kind`; a Touch or Mouse use also counts as a pointer use.
  static void Note(Kind kind);
  // A pointer use that names no device (a script's tap).
  static void NotePointerUse();
  // Pointer uses so far this run.
  static uint64_t pointerUses();
};

}  // namespace engine
