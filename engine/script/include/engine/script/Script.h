// The automation script: one command per line, '#' starts a comment.
//
//   wait S                     run frames until S seconds of frame time have passed
//   frames N                   run N frames
//   tap PATH                   press and release at the centre of the first
//                              active object whose path ends with PATH, with
//                              pointer id kTapPointerId
//   where PATH                 print where a tap would click the object found as
//                              `tap` finds it: "where PATH X Y W H" (its visible
//                              part, in the window's pixels), or "where PATH
//                              none: WHY" when a tap at its centre would not click it
//   until S MEMBER VALUE       run frames until the `state` line's MEMBER reads
//                              VALUE (a text as it is, a number or flag as JSON
//                              writes it); the line fails when it does not
//                              within S seconds of frame time
//   pointer down|move|up ID X Y   one pointer event at canvas point X Y (any id
//                              but kTapPointerId)
//   key down|up NAME           a key event (SDL key names: W, Up, Escape, Return, F11)
//   controller add|remove N    plugs in / pulls out the script's controller N
//   controller axis N AXIS V   moves an axis (leftx, lefty, rightx, righty,
//                              lefttrigger, righttrigger) to V in -1..1
//   controller button N BUTTON down|up   a button (a, b, x, y, back, start,
//                              dpup, dpdown, dpleft, dpright, ...)
//   focus lost|gained          the window loses or regains the focus
//   close                      the window's close button is pressed (the game may ask first)
//   screenshot FILE            write the current frame as PNG
//   state                      print one JSON line describing the game
//   quit                       quit at once, as the system's quit would (the window's close button may ask first)
//
// Numbers are plain decimals (no hex, exponent, inf or nan): waits up to 3600 s,
// frames up to 1,000,000, pointer coordinates within -20000..20000.
// Coordinates are canvas reference pixels (1080 x 1920, origin top-left).
// Keys, controllers and focus go through SDL's event queue as the real ones
// do, and take effect at the next frame.
#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

// The pointer id `tap` presses with: no device pointer has it (the mouse is
// Input::kMousePointer, fingers are never negative) and a `pointer` line may
// not take it, so a tap never lands on a pointer that is being held.
constexpr int kTapPointerId = -2;

struct ScriptCommand {
  enum class Kind { Wait, Frames, Tap, Where, Until, Pointer, Key, ControllerAdd, ControllerRemove, ControllerAxis,
                    ControllerButton, Focus, Close, Screenshot, State, Quit };
  Kind kind = Kind::Frames;
  int line = 0;
  double seconds = 0;  // Wait, Until
  int frames = 0;
  std::string argument;  // Tap, Where: the path; Until: the member; Screenshot: the file
  std::string expected;  // Until: the value awaited
  PointerEvent pointer{PointerEvent::Kind::Down, 0, {}};
  // Key: the SDL key code. ControllerAxis / ControllerButton: the SDL axis or button.
  int code = 0;
  // Controller commands: the script's number for the controller (1 or more).
  int controller = 0;
  // Key / ControllerButton: down (true) or up. Focus: gained (true) or lost.
  bool down = false;
  // ControllerAxis: -1..1.
  double value = 0;
};

// A malformed line, or a command that cannot be carried out; names the line.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(const std::string& source, int line, const std::string& message)
      : std::runtime_error(source + ":" + std::to_string(line) + ": " + message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Text from a script line as an error message shows it: at most its first 80
// characters, control bytes and NUL escaped as \xNN.
std::string QuoteScriptText(const std::string& text);

// Parses a whole script; throws ScriptError at the first malformed line.
std::vector<ScriptCommand> ParseScript(std::istream& in, const std::string& source);

}  // namespace engine
