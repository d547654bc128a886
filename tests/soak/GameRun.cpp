/*
 * Helpers around a child run: they parse flag pairs, make a scratch folder, build the headless
 * arguments, wait with a callback and pick JSON state lines out of growing output. StateLines
 * keeps its stream position and any unfinished line between calls, so each finished line is
 * handled once.
 */
#include "GameRun.h"

#include <unistd.h>

#include <iterator>
#include <optional>
#include <stdexcept>

namespace Quillon::Glidepuck::Soak {

namespace fs = std::filesystem;

void ReadFlags(int argc, char** argv, const std::function<bool(const std::string&, const std::string&)>& take) {
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    // Checked before `take` sees the flag, so an unknown flag in last place is reported as lacking
    // a value.
    if (i + 1 >= argc) throw std::invalid_argument(flag + " needs a value");
    if (!take(flag, argv[++i])) throw std::invalid_argument("unknown option " + flag);
  }
}

fs::path MakeScratchFolder(const std::string& prefix) {
  std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp writes the final name over the X's in `pattern`, so the string returned below is the
  // real folder.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
  return pattern;
}

std::vector<std::string> HeadlessArguments(const std::string& prefs, const std::string& assets) {
  return {"--headless", "--size", "180x320", "--prefs", prefs, "--assets", assets};
}

GameProcess::Outcome WaitWatching(GameProcess& process, std::chrono::seconds limit,
                                  const std::function<void()>& between) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::optional<GameProcess::Outcome> ended;
  while (!(ended = process.Ended()) && std::chrono::steady_clock::now() < deadline) between();
  return ended ? *ended : process.Kill();
}

std::vector<nlohmann::json> StateLines::ReadNew() {
  std::vector<nlohmann::json> states;
  if (!in_.is_open()) in_.open(path_);
  // The last read left the end-of-file state set; until it is cleared, text added since could not
  // be read.
  in_.clear();
  // If `{"a":1}`, a newline and `{"b"` have arrived, one state is returned and `{"b"` stays here
  // until its newline comes.
  pending_.append(std::istreambuf_iterator<char>(in_), std::istreambuf_iterator<char>());
  for (size_t end; (end = pending_.find('\n')) != std::string::npos;) {
    const std::string line = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    if (line.rfind("{", 0) != 0) continue;
    nlohmann::json state = nlohmann::json::parse(line, nullptr, false);
    if (!state.is_discarded()) states.push_back(std::move(state));
  }
  return states;
}

// Searches the whole line, since a process id or source position can precede these words.
bool IsSanitizerLine(const std::string& line) {
  return line.find("ERROR: AddressSanitizer") != std::string::npos ||
         line.find("ERROR: LeakSanitizer") != std::string::npos ||
         line.find("WARNING: AddressSanitizer") != std::string::npos ||
         line.find("runtime error:") != std::string::npos;
}

}  // namespace Quillon::Glidepuck::Soak
