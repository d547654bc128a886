#include "engine/script/Script.h"

#include <SDL.h>

#include <cmath>
#include <sstream>

namespace engine {
namespace {

// Splits on whitespace; '#' starts a comment.
std::vector<std::string> Words(const std::string& line) {
  std::string text = line.substr(0, line.find('#'));
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool ParseDouble(const std::string& text, double& out) {
  try {
    size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size() && std::isfinite(out);
  } catch (const std::exception&) {
    return false;
  }
}

bool ParseInt(const std::string& text, int& out) {
  try {
    size_t used = 0;
    long value = std::stol(text, &used);
    if (used != text.size() || value < -2147483647L || value > 2147483647L) return false;
    out = static_cast<int>(value);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The rest of the line after the command word, trimmed (paths and files may hold spaces).
std::string Rest(const std::string& line, const std::string& command) {
  std::string text = line.substr(0, line.find('#'));
  size_t start = text.find(command) + command.size();
  size_t first = text.find_first_not_of(" \t", start);
  if (first == std::string::npos) return "";
  size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<ScriptCommand> ParseScript(std::istream& in, const std::string& source) {
  std::vector<ScriptCommand> commands;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::vector<std::string> w = Words(line);
    if (w.empty()) continue;
    ScriptCommand c;
    c.line = number;
    const std::string& name = w[0];
    auto fail = [&](const std::string& why) { throw ScriptError(source, number, why + " in \"" + line + "\""); };
    if (name == "wait") {
      c.kind = ScriptCommand::Kind::Wait;
      if (w.size() != 2 || !ParseDouble(w[1], c.seconds) || c.seconds < 0) fail("wait needs one number of seconds >= 0");
    } else if (name == "frames") {
      c.kind = ScriptCommand::Kind::Frames;
      if (w.size() != 2 || !ParseInt(w[1], c.frames) || c.frames < 0) fail("frames needs one whole number >= 0");
    } else if (name == "tap") {
      c.kind = ScriptCommand::Kind::Tap;
      c.argument = Rest(line, "tap");
      if (c.argument.empty()) fail("tap needs an object path");
    } else if (name == "pointer") {
      c.kind = ScriptCommand::Kind::Pointer;
      double x = 0, y = 0;
      if (w.size() != 5 || !ParseInt(w[2], c.pointer.id) || !ParseDouble(w[3], x) || !ParseDouble(w[4], y)) {
        fail("pointer needs down|move|up ID X Y");
      }
      if (c.pointer.id == kTapPointerId) {
        fail("pointer id " + std::to_string(kTapPointerId) + " is the one tap presses with; use another");
      }
      if (w[1] == "down") c.pointer.kind = PointerEvent::Kind::Down;
      else if (w[1] == "move") c.pointer.kind = PointerEvent::Kind::Move;
      else if (w[1] == "up") c.pointer.kind = PointerEvent::Kind::Up;
      else fail("pointer needs down, move or up, not \"" + w[1] + "\"");
      c.pointer.position = {static_cast<float>(x), static_cast<float>(y)};
    } else if (name == "key") {
      c.kind = ScriptCommand::Kind::Key;
      if (w.size() < 3 || (w[1] != "down" && w[1] != "up")) fail("key needs down|up NAME");
      c.down = w[1] == "down";
      // Key names may hold spaces ("Left Alt").
      std::string keyName = Rest(line, w[1]);
      c.code = SDL_GetKeyFromName(keyName.c_str());
      if (c.code == SDLK_UNKNOWN) fail("\"" + keyName + "\" is not a key name (SDL key names: W, Up, Escape, Return)");
    } else if (name == "controller") {
      if (w.size() < 3 || !ParseInt(w[2], c.controller) || c.controller < 1) {
        fail("controller needs add|remove|axis|button and a controller number from 1");
      }
      if (w[1] == "add" || w[1] == "remove") {
        c.kind = w[1] == "add" ? ScriptCommand::Kind::ControllerAdd : ScriptCommand::Kind::ControllerRemove;
        if (w.size() != 3) fail("controller " + w[1] + " needs just the controller number");
      } else if (w[1] == "axis") {
        c.kind = ScriptCommand::Kind::ControllerAxis;
        if (w.size() != 5) fail("controller axis needs N AXIS VALUE");
        c.code = SDL_GameControllerGetAxisFromString(w[3].c_str());
        if (c.code == SDL_CONTROLLER_AXIS_INVALID) fail("\"" + w[3] + "\" is not an axis (leftx, lefty, rightx, righty, lefttrigger, righttrigger)");
        if (!ParseDouble(w[4], c.value) || c.value < -1 || c.value > 1) fail("an axis value is a number from -1 to 1");
      } else if (w[1] == "button") {
        c.kind = ScriptCommand::Kind::ControllerButton;
        if (w.size() != 5 || (w[4] != "down" && w[4] != "up")) fail("controller button needs N BUTTON down|up");
        c.code = SDL_GameControllerGetButtonFromString(w[3].c_str());
        if (c.code == SDL_CONTROLLER_BUTTON_INVALID) fail("\"" + w[3] + "\" is not a button (a, b, x, y, back, start, dpup, ...)");
        c.down = w[4] == "down";
      } else {
        fail("controller needs add, remove, axis or button, not \"" + w[1] + "\"");
      }
    } else if (name == "focus") {
      c.kind = ScriptCommand::Kind::Focus;
      if (w.size() != 2 || (w[1] != "lost" && w[1] != "gained")) fail("focus needs lost or gained");
      c.down = w[1] == "gained";
    } else if (name == "screenshot") {
      c.kind = ScriptCommand::Kind::Screenshot;
      c.argument = Rest(line, "screenshot");
      if (c.argument.empty()) fail("screenshot needs a file name");
    } else if (name == "state") {
      c.kind = ScriptCommand::Kind::State;
      if (w.size() != 1) fail("state takes no arguments");
    } else if (name == "quit") {
      c.kind = ScriptCommand::Kind::Quit;
      if (w.size() != 1) fail("quit takes no arguments");
    } else {
      fail("unknown command \"" + name + "\"");
    }
    commands.push_back(std::move(c));
  }
  return commands;
}

}  // namespace engine
