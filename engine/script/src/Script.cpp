#include "engine/script/Script.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/TextExcerpt.h"

namespace engine {
namespace {

// Whitespace as the stream reader splits on it; none of it stays at either end of an argument.
constexpr const char* kSpace = " \t\r\n\v\f";

// Limits on what a number may set: an hour of waiting, a million frames, and
// pointer positions within ten canvases of the table.
constexpr double kMaxWaitSeconds = 3600;
constexpr int kMaxFrames = 1000000;
constexpr double kMaxCoordinate = 20000;

// Splits on whitespace; '#' starts a comment.
std::vector<std::string> Words(const std::string& line) {
  // A '#' cuts the line wherever it stands, even inside a word: "tap Card#2" is read as "tap
  // Card". Without one, find gives npos and substr keeps the whole line.
  std::string text = line.substr(0, line.find('#'));
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A plain decimal: optional sign, digits, optional fraction. No hex, exponent, inf or nan.
bool IsDecimal(const std::string& text, bool allowFraction) {
  size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  size_t digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    char ch = text[i];
    if (ch >= '0' && ch <= '9') {
      ++digits;
    } else if (ch == '.' && allowFraction && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // Needing a digit refuses "", "-" and ".", while "5." and "-.5" pass.
  return digits > 0 && digits <= 30;
}

// IsDecimal goes first because stod alone would also take leading blanks, hex, exponents, inf and
// nan. Comparing `used` with the size refuses text that stod read only in part, as it would "1.5"
// under a C locale with a decimal comma.
bool ParseDouble(const std::string& text, double& out) {
  if (!IsDecimal(text, true)) return false;
  try {
    size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size() && std::isfinite(out);
  } catch (const std::exception&) {
    return false;
  }
}

// Reads into a long long first so that a value too big for int is refused instead of wrapped:
// 3000000000 fails the range check, and a 25-digit number makes stoll throw, which also gives
// false. The range is symmetric, so -2147483648 is refused.
bool ParseInt(const std::string& text, int& out) {
  if (!IsDecimal(text, false)) return false;
  try {
    size_t used = 0;
    long long value = std::stoll(text, &used);
    if (used != text.size() || value < -2147483647LL || value > 2147483647LL) return false;
    out = static_cast<int>(value);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The rest of the line after the command word, trimmed (paths and files may hold spaces).
std::string Rest(const std::string& line, const std::string& command) {
  std::string text = line.substr(0, line.find('#'));
  // `command` must occur in the text before any '#'. The first match is the right one for the
  // callers here: the command word starts the line, and "key" contains neither "down" nor "up". So
  // "key down Left Alt # hold" gives "Left Alt".
  size_t start = text.find(command) + command.size();
  size_t first = text.find_first_not_of(kSpace, start);
  if (first == std::string::npos) return "";
  // Cannot be npos, since `first` has already found a character that is not a blank.
  size_t last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string QuoteScriptText(const std::string& text) { return TextExcerpt(text, 80); }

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
    auto fail = [&](const std::string& why) { throw ScriptError(source, number, why + " in \"" + QuoteScriptText(line) + "\""); };
    if (name == "wait") {
      c.kind = ScriptCommand::Kind::Wait;
      if (w.size() != 2 || !ParseDouble(w[1], c.seconds) || c.seconds < 0 || c.seconds > kMaxWaitSeconds) {
        fail("wait needs one decimal number of seconds from 0 to " + std::to_string(static_cast<int>(kMaxWaitSeconds)));
      };
    } else if (name == "frames") {
      c.kind = ScriptCommand::Kind::Frames;
      if (w.size() != 2 || !ParseInt(w[1], c.frames) || c.frames < 0 || c.frames > kMaxFrames) {
        fail("frames needs one whole number from 0 to " + std::to_string(kMaxFrames));
      };
    } else if (name == "tap") {
      c.kind = ScriptCommand::Kind::Tap;
      c.argument = Rest(line, "tap");
      if (c.argument.empty()) fail("tap needs an object path");
    } else if (name == "where") {
      c.kind = ScriptCommand::Kind::Where;
      c.argument = Rest(line, "where");
      if (c.argument.empty()) fail("where needs an object path");
    } else if (name == "until") {
      c.kind = ScriptCommand::Kind::Until;
      if (w.size() != 4 || !ParseDouble(w[1], c.seconds) || c.seconds < 0 || c.seconds > kMaxWaitSeconds) {
        fail("until needs a decimal number of seconds from 0 to " + std::to_string(static_cast<int>(kMaxWaitSeconds)) +
             ", a state member and its value");
      }
      c.argument = w[2];
      c.expected = w[3];
    } else if (name == "pointer") {
      c.kind = ScriptCommand::Kind::Pointer;
      double x = 0, y = 0;
      if (w.size() != 5 || !ParseInt(w[2], c.pointer.id) || !ParseDouble(w[3], x) || !ParseDouble(w[4], y)) {
        fail("pointer needs down|move|up ID X Y (decimal numbers)");
      }
      if (std::fabs(x) > kMaxCoordinate || std::fabs(y) > kMaxCoordinate) {
        fail("pointer coordinates must lie within -" + std::to_string(static_cast<int>(kMaxCoordinate)) + " to " +
             std::to_string(static_cast<int>(kMaxCoordinate)));
      }
      if (c.pointer.id == kTapPointerId) {
        fail("pointer id " + std::to_string(kTapPointerId) + " is the one tap presses with; use another");
      }
      if (w[1] == "down") c.pointer.kind = PointerEvent::Kind::Down;
      else if (w[1] == "move") c.pointer.kind = PointerEvent::Kind::Move;
      else if (w[1] == "up") c.pointer.kind = PointerEvent::Kind::Up;
      else fail("pointer needs down, move or up, not \"" + QuoteScriptText(w[1]) + "\"");
      c.pointer.position = {static_cast<float>(x), static_cast<float>(y)};
    } else if (name == "key") {
      c.kind = ScriptCommand::Kind::Key;
      if (w.size() < 3 || (w[1] != "down" && w[1] != "up")) fail("key needs down|up NAME");
      c.down = w[1] == "down";
      // Key names may hold spaces ("Left Alt").
      std::string keyName = Rest(line, w[1]);
      c.code = SDL_GetKeyFromName(keyName.c_str());
      if (c.code == SDLK_UNKNOWN) fail("\"" + QuoteScriptText(keyName) + "\" is not a key name (SDL key names: W, Up, Escape, Return)");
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
        if (c.code == SDL_CONTROLLER_AXIS_INVALID) fail("\"" + QuoteScriptText(w[3]) + "\" is not an axis (leftx, lefty, rightx, righty, lefttrigger, righttrigger)");
        if (!ParseDouble(w[4], c.value) || c.value < -1 || c.value > 1) fail("an axis value is a number from -1 to 1");
      } else if (w[1] == "button") {
        c.kind = ScriptCommand::Kind::ControllerButton;
        if (w.size() != 5 || (w[4] != "down" && w[4] != "up")) fail("controller button needs N BUTTON down|up");
        c.code = SDL_GameControllerGetButtonFromString(w[3].c_str());
        if (c.code == SDL_CONTROLLER_BUTTON_INVALID) fail("\"" + QuoteScriptText(w[3]) + "\" is not a button (a, b, x, y, back, start, dpup, ...)");
        c.down = w[4] == "down";
      } else {
        fail("controller needs add, remove, axis or button, not \"" + QuoteScriptText(w[1]) + "\"");
      }
    } else if (name == "focus") {
      c.kind = ScriptCommand::Kind::Focus;
      if (w.size() != 2 || (w[1] != "lost" && w[1] != "gained")) fail("focus needs lost or gained");
      c.down = w[1] == "gained";
    } else if (name == "close") {
      c.kind = ScriptCommand::Kind::Close;
      if (w.size() != 1) fail("close takes no arguments");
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
      fail("unknown command \"" + QuoteScriptText(name) + "\"");
    }
    commands.push_back(std::move(c));
  }
  return commands;
}

}  // namespace engine
