// Keyboard: which keys are down, and which went down this frame.
//
// The host feeds it every SDL key event of the frame (the window's, and the
// ones an automation script pushes onto SDL's queue), after BeginFrame has
// cleared the previous frame's presses. Keys are SDL key codes (SDLK_w,
// SDLK_UP, SDLK_ESCAPE, ...). The state is the run's; it starts empty.
#pragma once

#include <SDL.h>

namespace engine {

class Keyboard {
 public:
  // True while `key` is held.
  static bool IsDown(SDL_Keycode key);
  // True when `key` went down this frame; `withRepeat` also counts the
  // system's key repeat while it is held (menu focus moving on).
  static bool WentDown(SDL_Keycode key, bool withRepeat = false);
  // True when an Alt key is held.
  static bool AltDown();

  // Host side.
  static void Apply(const SDL_KeyboardEvent& event);
  // Forgets the presses of the last frame.
  static void BeginFrame();
  // Every key up (focus lost: the release would go to another window).
  static void ReleaseAll();
  // Forgets every key (nothing to do outside a run; the run's end drops them).
  static void Reset();
};

}  // namespace engine
