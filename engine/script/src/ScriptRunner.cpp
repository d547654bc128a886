#include "engine/script/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/host/Host.h"
#include "engine/render/Camera.h"
#include "engine/core/UiRect.h"
#include "engine/script/TapLocator.h"
#include "engine/ui/ModalDialog.h"

namespace engine {

// Host and stream are kept by reference and must outlive the runner.
ScriptRunner::ScriptRunner(Host& host, std::ostream& out, std::string source)
    : host_(host), out_(out), source_(std::move(source)) {}

ScriptRunner::~ScriptRunner() {
  for (auto& [number, joystick] : controllers_) {
    // Read before the close, after which the joystick pointer is no longer valid. Detaching needs
    // a device index, and indices shift as devices come and go, so the index is looked up anew by
    // this id.
    SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
  }
}

namespace {
// Gives 0 when the host has no window; the events are still pushed, with that as their window.
Uint32 WindowId(Host& host) { return host.window() ? SDL_GetWindowID(host.window()->sdl()) : 0; }

Uint16 ModifierOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_LALT: return KMOD_LALT;
    case SDLK_RALT: return KMOD_RALT;
    case SDLK_LCTRL: return KMOD_LCTRL;
    case SDLK_RCTRL: return KMOD_RCTRL;
    case SDLK_LSHIFT: return KMOD_LSHIFT;
    case SDLK_RSHIFT: return KMOD_RSHIFT;
    default: return 0;
  }
}
}  // namespace

void ScriptRunner::PushKey(const ScriptCommand& c) {
  SDL_Keycode key = c.code;
  // Updated before the event is filled in, so a modifier's own press already carries its bit and
  // its release no longer does. After "key down Left Shift", a W press carries KMOD_LSHIFT. Left
  // and right have separate bits, so letting go of one leaves the other held.
  if (Uint16 mod = ModifierOf(key)) keyMods_ = c.down ? (keyMods_ | mod) : (keyMods_ & ~mod);
  SDL_Event e{};
  e.type = c.down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.timestamp = SDL_GetTicks();
  e.key.windowID = WindowId(host_);
  e.key.state = c.down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  e.key.keysym.mod = keyMods_;
  // SDL_PushEvent gives 0 when an event filter drops the event and a negative number on failure;
  // only the failure throws.
  if (SDL_PushEvent(&e) < 0) throw ScriptError(source_, c.line, std::string("cannot queue the key: ") + SDL_GetError());
}

void ScriptRunner::PushWindowEvent(SDL_WindowEventID event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.timestamp = SDL_GetTicks();
  e.window.windowID = WindowId(host_);
  e.window.event = static_cast<Uint8>(event);
  SDL_PushEvent(&e);
}

// Throws instead of returning null, so callers use the result unchecked.
SDL_Joystick* ScriptRunner::PluggedController(const ScriptCommand& c) {
  auto it = controllers_.find(c.controller);
  if (it == controllers_.end()) {
    throw ScriptError(source_, c.line, "controller " + std::to_string(c.controller) + " is not plugged in (controller add " +
                                           std::to_string(c.controller) + " first)");
  }
  return it->second;
}

void ScriptRunner::Controller(const ScriptCommand& c) {
  switch (c.kind) {
    case ScriptCommand::Kind::ControllerAdd: {
      // Adding over a used number would lose the pointer to the open joystick, and nothing could
      // close it any more.
      if (controllers_.count(c.controller)) {
        throw ScriptError(source_, c.line, "controller " + std::to_string(c.controller) + " is already plugged in");
      }
      if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        throw ScriptError(source_, c.line, "this run has no game controller support");
      }
      // A standard pad: every axis and button of SDL's game controller, mapped one to one.
      std::string name = "Script controller " + std::to_string(c.controller);
      SDL_VirtualJoystickDesc desc{};
      desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
      desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
      desc.naxes = SDL_CONTROLLER_AXIS_MAX;
      desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
      // Points into `name`, which therefore has to live until the attach call is done.
      desc.name = name.c_str();
      int index = SDL_JoystickAttachVirtualEx(&desc);
      SDL_Joystick* joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
      if (!joystick) {
        // The device was attached but could not be opened; it is taken out again because
        // controllers_ will not know of it.
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        throw ScriptError(source_, c.line, std::string("cannot plug in a controller: ") + SDL_GetError());
      }
      controllers_[c.controller] = joystick;
      break;
    }
    case ScriptCommand::Kind::ControllerRemove: {
      SDL_Joystick* joystick = PluggedController(c);
      SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
      SDL_JoystickClose(joystick);
      controllers_.erase(c.controller);
      for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
      }
      break;
    }
    case ScriptCommand::Kind::ControllerAxis: {
      // Scales to SDL's axis range with halves rounded away from zero: 0.5 gives 16383.5 and so
      // 16384, and -1 gives -32767.
      auto value = static_cast<Sint16>(std::lround(std::clamp(c.value, -1.0, 1.0) * 32767));
      if (SDL_JoystickSetVirtualAxis(PluggedController(c), c.code, value) != 0) {
        throw ScriptError(source_, c.line, std::string("cannot move the axis: ") + SDL_GetError());
      }
      break;
    }
    case ScriptCommand::Kind::ControllerButton:
      if (SDL_JoystickSetVirtualButton(PluggedController(c), c.code, c.down ? SDL_PRESSED : SDL_RELEASED) != 0) {
        throw ScriptError(source_, c.line, std::string("cannot press the button: ") + SDL_GetError());
      }
      break;
    default: break;
  }
}

void ScriptRunner::AddStateMember(const std::string& name, std::function<nlohmann::ordered_json()> value) {
  members_.emplace_back(name, std::move(value));
}

nlohmann::ordered_json ScriptRunner::State() const {
  nlohmann::ordered_json state;
  state["frame"] = Time::frameCount();
  state["time"] = Time::time();
  state["timeScale"] = Time::timeScale();
  state["scene"] = host_.engine().activeScene().name();
  nlohmann::ordered_json dialogs = nlohmann::ordered_json::array();
  host_.engine().ForEachActive<ModalDialog>([&](ModalDialog& d) {
    if (d.isActiveAndEnabled()) dialogs.push_back(d.gameObject().name);
  });
  state["dialogs"] = std::move(dialogs);
  for (const auto& [name, value] : members_) {
    nlohmann::ordered_json v = value();
    if (!v.is_discarded()) state[name] = v;
  }
  return state;
}

void ScriptRunner::Frame() {
  host_.RunFrame();
  if (framesPerSecond > 0) host_.PaceFrame(framesPerSecond);
}

bool ScriptRunner::StateReads(const std::string& member, const std::string& expected) const {
  const nlohmann::ordered_json state = State();
  auto it = state.find(member);
  // A missing member is no error, so `until` can await one that appears later.
  if (it == state.end()) return false;
  // The comparison is by text: a flag reads true or false, the integer 3 reads "3", but a
  // floating-point 3 reads "3.0" and does not match an expected "3".
  return (it->is_string() ? it->get<std::string>() : it->dump()) == expected;
}

Vec2 ScriptRunner::TapPoint(const ScriptCommand& c) {
  SceneObject* target = host_.engine().FindObjectByPath(c.argument);
  if (!target) throw ScriptError(source_, c.line, "no active object's path ends with \"" + QuoteScriptText(c.argument) + "\"");
  // A UiRect's centre is used as it is; an object without one is placed through the main camera.
  if (UiRect* rect = target->GetComponent<UiRect>()) return rect->center();
  Camera* camera = Camera::main();
  if (!camera) throw ScriptError(source_, c.line, "\"" + QuoteScriptText(c.argument) + "\" is a world object and there is no camera");
  return camera->WorldToScreenPoint(target->transform().position());
}

std::string ScriptRunner::WhereLine(const std::string& path) const {
  const TapSpot spot = TapLocator::Locate(path);
  if (!spot.tappable()) return "where " + path + " none: " + spot.blocked;
  const Rect r = host_.CanvasToWindow(spot.rect);
  const auto whole = [](float v) { return std::to_string(std::lround(v)); };
  return "where " + path + " " + whole(r.x) + " " + whole(r.y) + " " + whole(r.width) + " " + whole(r.height);
}

bool ScriptRunner::Advance(const ScriptCommand& c) {
  switch (c.kind) {
    // Frame time, not game time: a paused game still lets a script wait.
    case ScriptCommand::Kind::Wait: return passed_ + 1e-9 >= c.seconds;
    case ScriptCommand::Kind::Frames: return framesRun_ >= c.frames;
    case ScriptCommand::Kind::Until:
      if (StateReads(c.argument, c.expected)) return true;
      if (passed_ + 1e-9 >= c.seconds) {
        char limit[32];
        std::snprintf(limit, sizeof limit, "%g", c.seconds);
        throw ScriptError(source_, c.line, "the state's \"" + QuoteScriptText(c.argument) + "\" did not read \"" +
                                               QuoteScriptText(c.expected) + "\" within " + limit + " s");
      }
      return false;
    case ScriptCommand::Kind::Tap:
      // Press, a frame, release, a frame.
      if (framesRun_ == 0) {
        tapPoint_ = TapPoint(c);
        Input::Queue({PointerEvent::Kind::Down, kTapPointerId, tapPoint_});
        return false;
      }
      if (framesRun_ == 1) {
        Input::Queue({PointerEvent::Kind::Up, kTapPointerId, tapPoint_});
        return false;
      }
      return true;
    case ScriptCommand::Kind::Where: out_ << WhereLine(c.argument) << std::endl; return true;
    case ScriptCommand::Kind::Pointer: Input::Queue(c.pointer); return true;
    case ScriptCommand::Kind::Key: PushKey(c); return true;
    case ScriptCommand::Kind::ControllerAdd:
    case ScriptCommand::Kind::ControllerRemove:
    case ScriptCommand::Kind::ControllerAxis:
    case ScriptCommand::Kind::ControllerButton: Controller(c); return true;
    case ScriptCommand::Kind::Focus:
      PushWindowEvent(c.down ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
      return true;
    case ScriptCommand::Kind::Close: PushWindowEvent(SDL_WINDOWEVENT_CLOSE); return true;
    case ScriptCommand::Kind::Screenshot:
      if (!host_.renderer().SaveScreenshot(c.argument)) {
        throw ScriptError(source_, c.line, "cannot write the screenshot \"" + QuoteScriptText(c.argument) + "\"");
      }
      return true;
    case ScriptCommand::Kind::State: out_ << State().dump() << std::endl; return true;
    case ScriptCommand::Kind::Quit: host_.Quit(); return true;
  }
  return true;
}

void ScriptRunner::Start(std::vector<ScriptCommand> commands) {
  commands_ = std::move(commands);
  next_ = 0;
  passed_ = 0;
  framesRun_ = 0;
}

bool ScriptRunner::Step() {
  while (next_ < commands_.size()) {
    if (host_.engine().quitRequested()) break;
    if (Advance(commands_[next_])) {
      ++next_;
      passed_ = 0;
      framesRun_ = 0;
      continue;
    }
    Frame();
    passed_ += Time::unscaledDeltaTime();
    ++framesRun_;
    return true;
  }
  next_ = commands_.size();
  return false;
}

void ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
  Start(commands);
  while (Step()) {
  }
}

}  // namespace engine
