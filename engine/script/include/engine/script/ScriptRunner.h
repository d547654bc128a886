// ScriptRunner: carries out a parsed automation script against a running
// Host. `state` prints one JSON object per line on the output stream: the
// engine's own members (frame, time, timeScale, scene) followed by members
// that the game adds with AddStateMember, in the order they were added.
#pragma once

#include <functional>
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

  // Adds a `state` member computed when the line is printed.
  void AddStateMember(const std::string& name, std::function<nlohmann::ordered_json()> value);
  // The `state` object as it is now.
  nlohmann::ordered_json State() const;

  // Runs `commands` in order; throws ScriptError naming the line of a command
  // that cannot be carried out. Stops early when the game quits.
  void Run(const std::vector<ScriptCommand>& commands);

 private:
  void Execute(const ScriptCommand& command);
  void RunFrames(int count);
  Vec2 TapPoint(const ScriptCommand& command);

  Host& host_;
  std::ostream& out_;
  std::string source_;
  std::vector<std::pair<std::string, std::function<nlohmann::ordered_json()>>> members_;
};

}  // namespace engine
