// ScriptRunner: carries out a parsed automation script against a running
// Host. `state` prints one JSON object per line on the output stream: the
// engine's own members (frame, time, timeScale, scene, dialogs: the
// ModalDialogs showing, by name) followed by members
// that the game adds with AddStateMember, in the order they were added.
//
// Keys and focus are pushed onto SDL's event queue; the script's controllers
// are SDL virtual game controllers, so plugging, sticks and buttons reach the
// game as SDL's own controller events. The runner pulls its controllers out
// again when it goes.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/script/Script.h"

namespace engine {

class Host;

class ScriptRunner {
 public:
  ScriptRunner(Host& host, std::ostream& out, std::string source);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Adds a `state` member computed when the line is printed.
  void AddStateMember(const std::string& name, std::function<nlohmann::ordered_json()> value);
  // The `state` object as it is now.
  nlohmann::ordered_json State() const;

  // Frames per second a windowed run keeps to, as play does, so a script
  // meets the same game in a window as headless (where every frame lasts
  // 1/60 s anyway); 0 or less: frames run as fast as they can.
  int framesPerSecond = 60;

  // Runs `commands` in order; throws ScriptError naming the line of a command
  // that cannot be carried out. Stops early when the game quits.
  void Run(const std::vector<ScriptCommand>& commands);
  // The same one frame at a time, for a host that owns the loop (a browser's
  // animation frames): Start, then Step until it returns false.
  void Start(std::vector<ScriptCommand> commands);
  // Carries out commands up to and including the next frame one of them
  // needs; false once the script is done or the game quit. Throws ScriptError.
  bool Step();

 private:
  // Carries `command` on; true once it is done, false while it needs another frame.
  bool Advance(const ScriptCommand& command);
  void Frame();
  // True when the `state` object's `member` reads `expected` (texts as they are, the rest as JSON).
  bool StateReads(const std::string& member, const std::string& expected) const;
  Vec2 TapPoint(const ScriptCommand& command);
  // The line `where PATH` prints.
  std::string WhereLine(const std::string& path) const;
  void PushKey(const ScriptCommand& command);
  // A window event (focus, close) onto SDL's queue, as the window would send it.
  void PushWindowEvent(SDL_WindowEventID event);
  void Controller(const ScriptCommand& command);
  SDL_Joystick* PluggedController(const ScriptCommand& command);

  Host& host_;
  std::ostream& out_;
  std::string source_;
  std::vector<std::pair<std::string, std::function<nlohmann::ordered_json()>>> members_;
  // The script's controllers by their number, as SDL virtual joysticks.
  std::map<int, SDL_Joystick*> controllers_;
  Uint16 keyMods_ = KMOD_NONE;
  // The running script: the next command, and the current one's progress.
  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  double passed_ = 0;  // frame seconds the current command has run
  int framesRun_ = 0;
  Vec2 tapPoint_;
};

}  // namespace engine
