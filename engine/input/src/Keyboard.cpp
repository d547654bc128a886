/*
 * Tracks held keys separately from the frame's presses and repeats. Apply fills the lists from SDL
 * key events, and BeginFrame empties the per-frame ones, so it must run before the frame's events
 * are applied.
 */
#include "engine/input/Keyboard.h"

#include <algorithm>
#include <vector>

#include "engine/core/EngineContext.h"

namespace engine {
namespace {
// The run's keys.
struct KeyboardState {
  std::vector<SDL_Keycode> down;
  std::vector<SDL_Keycode> wentDown;  // first presses this frame
  std::vector<SDL_Keycode> repeated;  // system repeats this frame
  SDL_Keymod mods = KMOD_NONE;
};
KeyboardState& S() { return EngineContext::Current("the keyboard").Get<KeyboardState>(); }
bool Holds(const std::vector<SDL_Keycode>& keys, SDL_Keycode key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}
}  // namespace

bool Keyboard::IsDown(SDL_Keycode key) { return Holds(S().down, key); }

bool Keyboard::WentDown(SDL_Keycode key, bool withRepeat) {
  return Holds(S().wentDown, key) || (withRepeat && Holds(S().repeated, key));
}

bool Keyboard::AltDown() {
  // Either source is enough: the modifier state of the latest key event, or an Alt key in the held
  // list.
  return (S().mods & KMOD_ALT) != 0 || IsDown(SDLK_LALT) || IsDown(SDLK_RALT);
}

void Keyboard::Apply(const SDL_KeyboardEvent& event) {
  KeyboardState& s = S();
  SDL_Keycode key = event.keysym.sym;
  s.mods = static_cast<SDL_Keymod>(event.keysym.mod);
  if (event.type == SDL_KEYDOWN) {
    // A second down event for a held key counts as a repeat even without SDL's flag, so each key
    // is listed in down only once.
    if (event.repeat || Holds(s.down, key)) {
      s.repeated.push_back(key);
    } else {
      s.down.push_back(key);
      s.wentDown.push_back(key);
    }
  } else if (event.type == SDL_KEYUP) {
    // Leaves wentDown alone, so a tap that ends within the frame still reads as a press.
    s.down.erase(std::remove(s.down.begin(), s.down.end(), key), s.down.end());
  }
}

void Keyboard::BeginFrame() {
  S().wentDown.clear();
  S().repeated.clear();
}

void Keyboard::ReleaseAll() {
  S().down.clear();
  S().mods = KMOD_NONE;
}

void Keyboard::Reset() {
  if (KeyboardState* state = EngineContext::PeekCurrent<KeyboardState>()) *state = KeyboardState{};
}

}  // namespace engine
