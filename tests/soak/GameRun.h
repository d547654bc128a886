// GameRun: what the crash run and the soak do alike around a GameProcess -
// read their command lines, make their scratch folders, start the program
// headless and cheap, wait for it while watching it, and read what it printed.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace Quillon::Glidepuck::Soak {

// Hands each `--flag value` pair of the command line to `take`, which returns
// false for a flag it does not know. Throws std::invalid_argument naming the
// flag that has no value or is unknown.
void ReadFlags(int argc, char** argv, const std::function<bool(const std::string& flag, const std::string& value)>& take);

// A new empty folder in the system's temporary folder, named `prefix`-XXXXXX.
// Throws std::runtime_error when none can be made.
std::filesystem::path MakeScratchFolder(const std::string& prefix);

// The program's arguments for a headless run on the preference file `prefs`
// with the designer data `assets`. Its pictures are 180 x 320, which keeps
// each frame cheap; the game plays the same.
std::vector<std::string> HeadlessArguments(const std::string& prefs, const std::string& assets);

// Waits for `process` to end on its own, calling `between` after each look
// (`between` sets the pace: a poll that blocks briefly, or a short sleep);
// kills it once `limit` has passed.
GameProcess::Outcome WaitWatching(GameProcess& process, std::chrono::seconds limit,
                                  const std::function<void()>& between);

// The state lines a run prints (one JSON object a line, from the `state`
// script command), read from its output file as it grows.
class StateLines {
 public:
  explicit StateLines(std::filesystem::path path) : path_(std::move(path)) {}
  // The state lines written since the last call, parsed; a line not ended
  // yet waits for a later call, other output and unreadable lines are skipped.
  std::vector<nlohmann::json> ReadNew();

 private:
  std::filesystem::path path_;
  std::ifstream in_;
  std::string pending_;
};

// Whether `line` of a run's error output is part of a sanitizer's report
// (AddressSanitizer, LeakSanitizer, or UBSan's runtime errors).
bool IsSanitizerLine(const std::string& line);

}  // namespace Quillon::Glidepuck::Soak
