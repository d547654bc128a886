/*
 * Keeps the run's open SDL game controllers in a fixed array of slots and answers queries by slot
 * number. Apply turns SDL events into slot state: device events open and close pads, while axis
 * and button events update the pad whose instance id they carry. The per-slot queries go through
 * At, which gives null for an empty or out-of-range slot, so these read as at rest. BeginFrame
 * clears the press marks and therefore has to run before the frame's events are applied.
 */
#include "engine/input/Controllers.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A slot is empty while controller is null. The struct does not close its handle, so a pad can be
// copied, and code that clears a slot must close the handle first.
struct Pad {
  SDL_GameController* controller = nullptr;
  SDL_JoystickID instance = -1;
  std::string name;
  std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
  // A wentDown bit stays set until the next BeginFrame, so a button pressed and released within
  // one frame is still noticed.
  std::bitset<SDL_CONTROLLER_BUTTON_MAX> down, wentDown;
};

// The run's controllers, closed when the run ends.
struct ControllerState {
  std::array<Pad, Controllers::kMaxSlots> slots{};
  bool virtualOnly = false;
  ~ControllerState() {
    for (Pad& pad : slots) {
      if (pad.controller) SDL_GameControllerClose(pad.controller);
    }
  }
};

ControllerState& S() { return EngineContext::Current("the controllers").Get<ControllerState>(); }

const Pad* At(int slot) {
  if (slot < 0 || slot >= Controllers::kMaxSlots) return nullptr;
  const Pad& pad = S().slots[static_cast<size_t>(slot)];
  return pad.controller ? &pad : nullptr;
}

Pad* ByInstance(SDL_JoystickID instance) {
  for (Pad& pad : S().slots) {
    if (pad.controller && pad.instance == instance) return &pad;
  }
  return nullptr;
}

void Open(int deviceIndex) {
  ControllerState& s = S();
  // The restriction is checked only when a device is added; pads that are already open stay open.
  if (s.virtualOnly && !SDL_JoystickIsVirtual(deviceIndex)) return;
  if (ByInstance(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;  // already open (present at start)
  auto free = std::find_if(s.slots.begin(), s.slots.end(), [](const Pad& p) { return !p.controller; });
  if (free == s.slots.end()) {
    Log::Warning("A controller was plugged in, but all " + std::to_string(Controllers::kMaxSlots) +
                 " controller slots are taken; it is not used.");
    return;
  }
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Warning(std::string("Cannot open the controller that was plugged in: ") + SDL_GetError());
    return;
  }
  Pad pad;
  pad.controller = controller;
  // Later events name the pad by this instance id, because device indices shift as devices come
  // and go.
  pad.instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  const char* name = SDL_GameControllerName(controller);
  // SDL may return a null name, which must not be assigned to a std::string.
  pad.name = name ? name : "controller";
  *free = pad;
  Log::Info("Controller \"" + pad.name + "\" joined as controller " + std::to_string(free - s.slots.begin() + 1) + ".");
}

void Close(SDL_JoystickID instance) {
  Pad* pad = ByInstance(instance);
  if (!pad) return;
  Log::Info("Controller \"" + pad->name + "\" left.");
  SDL_GameControllerClose(pad->controller);
  *pad = Pad{};
}

// SDL axes run from -32768 to 32767, so the lowest value lands just below -1 and needs the clamp.
float Scale(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

bool Controllers::IsConnected(int slot) { return At(slot) != nullptr; }

int Controllers::ConnectedCount() {
  int n = 0;
  for (const Pad& pad : S().slots) n += pad.controller != nullptr;
  return n;
}

std::string Controllers::Name(int slot) {
  const Pad* pad = At(slot);
  return pad ? pad->name : "";
}

float Controllers::Axis(int slot, SDL_GameControllerAxis axis) {
  const Pad* pad = At(slot);
  if (!pad || axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return 0;
  return pad->axes[static_cast<size_t>(axis)];
}

Vec2 Controllers::Stick(int slot, bool left) {
  Vec2 raw{Axis(slot, left ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX),
           -Axis(slot, left ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY)};
  float length = raw.Magnitude();
  // The dead zone is measured on the stick's length, not per axis, so a slight sideways tilt
  // survives a strong push. This return also keeps a zero length out of the division below.
  if (length <= kDeadZone) return {};
  // Past the dead zone the travel is rescaled so the push grows from 0.
  float wanted = std::min(1.0f, (length - kDeadZone) / (1.0f - kDeadZone));
  // Scales the vector to the wanted length and keeps its direction. A raw push of 0.59 to the
  // right gives (0.59 - 0.18) / 0.82 = 0.5, so the result is (0.5, 0); a corner push longer than 1
  // comes out at length 1.
  return raw * (wanted / length);
}

bool Controllers::IsDown(int slot, SDL_GameControllerButton button) {
  const Pad* pad = At(slot);
  return pad && button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX && pad->down[static_cast<size_t>(button)];
}

bool Controllers::WentDown(int slot, SDL_GameControllerButton button) {
  if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return false;
  if (slot >= 0) {
    const Pad* pad = At(slot);
    return pad && pad->wentDown[static_cast<size_t>(button)];
  }
  // A negative slot asks each slot in turn; the nested calls pass 0 or more and so end in the
  // branch above.
  for (int i = 0; i < kMaxSlots; ++i) {
    if (WentDown(i, button)) return true;
  }
  return false;
}

void Controllers::Apply(const SDL_Event& e) {
  switch (e.type) {
    // SDL puts a device index in the added event but an instance id in the removed one, hence the
    // different parameters of Open and Close.
    case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: Close(e.cdevice.which); break;
    case SDL_CONTROLLERAXISMOTION:
      if (Pad* pad = ByInstance(e.caxis.which); pad && e.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
        pad->axes[e.caxis.axis] = Scale(e.caxis.value);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Pad* pad = ByInstance(e.cbutton.which); pad && e.cbutton.button < SDL_CONTROLLER_BUTTON_MAX) {
        bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        // Only a change from up to down counts as a press, so a second down event without a
        // release between them adds none.
        if (down && !pad->down[e.cbutton.button]) pad->wentDown[e.cbutton.button] = true;
        pad->down[e.cbutton.button] = down;
      }
      break;
    default: break;
  }
}

void Controllers::BeginFrame() {
  for (Pad& pad : S().slots) pad.wentDown.reset();
}

void Controllers::SetVirtualOnly(bool virtualOnly) { S().virtualOnly = virtualOnly; }

void Controllers::Reset() {
  // Peeking lets Reset return quietly when there is no controller state to clear.
  ControllerState* run = EngineContext::PeekCurrent<ControllerState>();
  if (!run) return;
  ControllerState& s = *run;
  for (Pad& pad : s.slots) {
    if (pad.controller) SDL_GameControllerClose(pad.controller);
    pad = Pad{};
  }
  s.virtualOnly = false;
}

}  // namespace engine
