// match_soak: plays many matches of both modes in the real program, headless,
// a number of them per process, and reports what a long session does to it:
// sanitizer reports (run it on the ASan + UBSan build) and the resident memory
// of each process after its first match, after its tenth (by when it has met
// everything once, its first advert among them) and after its last.
//
//   match_soak --game PROGRAM --blocks DIR --matches N [--per-process M] [--jobs J]
//
// DIR holds match_vs_computer.txt and match_two_players.txt, one match each
// from the main menu back to it; the processes play them in turn after the
// first launch's daily bonus. Exit status 0 when every match was played, no
// sanitizer spoke and no process grew by more than 5 % from its tenth match to
// its last; 1 otherwise; 2 for bad arguments.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"
#include "GameRun.h"
#include "OneGoalAssets.h"

namespace fs = std::filesystem;
using namespace Quillon::Glidepuck::Soak;

namespace {

struct Options {
  std::string game, blocks;
  int matches = 0, perProcess = 50, jobs = 2;
};

Options Parse(int argc, char** argv) {
  Options o;
  ReadFlags(argc, argv, [&o](const std::string& flag, const std::string& value) {
    if (flag == "--game") o.game = value;
    else if (flag == "--blocks") o.blocks = value;
    else if (flag == "--matches") o.matches = std::stoi(value);
    else if (flag == "--per-process") o.perProcess = std::stoi(value);
    else if (flag == "--jobs") o.jobs = std::stoi(value);
    else return false;
    return true;
  });
  if (o.game.empty() || o.blocks.empty() || o.matches < 1 || o.perProcess < 1 || o.jobs < 1) {
    throw std::invalid_argument(
        "usage: match_soak --game PROGRAM --blocks DIR --matches N [--per-process M] [--jobs J]");
  }
  return o;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The script of one process: the daily bonus, then `matches` matches taking turns.
std::string ProcessScript(const std::string& computer, const std::string& twoPlayers, int matches) {
  std::string script = "wait 1.2\ntap DailyBonusWindow/Button_GetBonus\nwait 1.5\n";
  for (int k = 0; k < matches; ++k) {
    script += "until 10 hudState MainMenu\nwait 0.4\n";
    script += k % 2 == 0 ? computer : twoPlayers;
    // Home after the first match of the day shows the banner.
    if (k == 0) script += "until 10 hudState VandraBanner\nwait 0.4\ntap VandraBannerWindow/Button_Close\n";
  }
  return script + "until 10 hudState MainMenu\nwait 0.5\n";
}

// Resident memory of `pid` in kB (VmRSS), 0 once it is gone.
long ResidentKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

// The match after which a process has met everything once (its first
// advert among them); growth is judged from there to the last match.
constexpr int kWarmMatches = 10;

struct ProcessReport {
  int index = 0;
  int exitStatus = -1;
  int played = 0, computer = 0, twoPlayer = 0;
  long rssFirstKb = 0, rssWarmKb = 0, rssLastKb = 0;
  std::vector<std::string> findings;  // sanitizer lines
  std::string failure;                // why it stopped early, if it did
  bool restedPuck = false;            // stopped at a match that did not end
  double seconds = 0;
};

ProcessReport PlayProcess(const Options& o, const std::string& assets, const fs::path& dir, int index) {
  ProcessReport report;
  report.index = index;
  const fs::path out = dir / "out.txt", err = dir / "err.txt";
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::string> arguments = HeadlessArguments((dir / "prefs.sqlite").string(), assets);
  arguments.insert(arguments.end(), {"--clock", "2026-03-14T10:00:00", "--seed", std::to_string(1000 + index),
                                     "--script", (dir / "script.txt").string()});
  GameProcess game(o.game, arguments, out.string(), err.string());
  const pid_t pid = game.Pid();
  StateLines lines(out);
  auto readLines = [&](bool sample) {
    for (const nlohmann::json& state : lines.ReadNew()) {
      const long rss = sample ? ResidentKb(pid) : 0;
      ++report.played;
      if (report.played == 1) report.rssFirstKb = rss;
      if (report.played == kWarmMatches) report.rssWarmKb = rss;
      report.rssLastKb = rss;
      ++(state.value("gameType", "") == "PlayerVsPlayer" ? report.twoPlayer : report.computer);
    }
  };
  // A process plays for minutes; a day means it hung.
  const GameProcess::Outcome ended = WaitWatching(game, std::chrono::hours(24), [&] {
    readLines(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  });
  readLines(false);
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  report.exitStatus = ended.signal ? -ended.signal : ended.exitStatus;
  std::ifstream errors(err);
  std::string lastError;
  for (std::string line; std::getline(errors, line);) {
    if (IsSanitizerLine(line)) report.findings.push_back(line);
    if (line.rfind("glidepuck:", 0) == 0 || line.rfind("[error]", 0) == 0) lastError = line;
  }
  if (report.exitStatus != 0) {
    report.failure = "exit status " + std::to_string(report.exitStatus) + (lastError.empty() ? "" : ": " + lastError);
  }
  return report;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  try {
    o = Parse(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "match_soak: %s\n", e.what());
    return 2;
  }
  try {
    o.game = fs::absolute(o.game).string();
    const fs::path work = MakeScratchFolder("glidepuck-soak");
    const std::string assets = MakeOneGoalAssets(o.game, work, true);
    const std::string computerBlock = ReadFile(fs::path(o.blocks) / "match_vs_computer.txt");
    const std::string twoPlayers = ReadFile(fs::path(o.blocks) / "match_two_players.txt");
    const int processes = (o.matches + o.perProcess - 1) / o.perProcess;

    std::mutex mutex;
    std::vector<ProcessReport> reports;
    // Processes are started until N matches are played: one stopped by a
    // match that did not end leaves its remaining matches to the next.
    int played = 0, reserved = 0, launched = 0;
    auto worker = [&] {
      for (;;) {
        int index = 0, matches = 0;
        {
          std::lock_guard<std::mutex> lock(mutex);
          if (played + reserved >= o.matches || launched >= 4 * processes) return;
          index = launched++;
          matches = std::min(o.perProcess, o.matches - played - reserved);
          reserved += matches;
        }
        const fs::path dir = work / ("process-" + std::to_string(index));
        fs::create_directories(dir);
        std::ofstream(dir / "script.txt") << ProcessScript(computerBlock, twoPlayers, matches);
        ProcessReport report = PlayProcess(o, assets, dir, index);
        if (report.played != matches && report.failure.empty()) {
          report.failure = "played " + std::to_string(report.played) + " of " + std::to_string(matches) + " matches";
        }
        report.restedPuck = report.failure.find("did not read \"Finish\"") != std::string::npos;
        std::lock_guard<std::mutex> lock(mutex);
        reserved -= matches;
        played += report.played;
        const double drift =
            report.rssWarmKb > 0 ? 100.0 * (report.rssLastKb - report.rssWarmKb) / report.rssWarmKb : 0;
        std::printf("process %d: %d matches in %.0f s, resident %.1f MB after the first, %.1f MB after the %dth, "
                    "%.1f MB after the last (%+.1f %% from the %dth)%s%s\n",
                    index, report.played, report.seconds, report.rssFirstKb / 1024.0, report.rssWarmKb / 1024.0,
                    kWarmMatches, report.rssLastKb / 1024.0, drift, kWarmMatches, report.findings.empty() ? "" : ", SANITIZER FINDINGS",
                    report.failure.empty() ? "" : (", stopped: " + report.failure).c_str());
        std::fflush(stdout);
        if (report.failure.empty() && report.findings.empty()) fs::remove_all(dir);
        reports.push_back(std::move(report));
      }
    };
    std::vector<std::thread> workers;
    for (int j = 0; j < std::min(o.jobs, processes); ++j) workers.emplace_back(worker);
    for (std::thread& t : workers) t.join();

    int computer = 0, twoPlayer = 0, findings = 0, failed = 0, rested = 0;
    long firstMin = 0, firstMax = 0, warmMin = 0, warmMax = 0, lastMin = 0, lastMax = 0;
    double worstDrift = -1e9;
    for (const ProcessReport& r : reports) {
      computer += r.computer;
      twoPlayer += r.twoPlayer;
      findings += static_cast<int>(r.findings.size());
      rested += r.restedPuck ? 1 : 0;
      failed += r.failure.empty() || r.restedPuck ? 0 : 1;
      for (const std::string& line : r.findings) std::fprintf(stderr, "process %d: %s\n", r.index, line.c_str());
      if (r.rssWarmKb <= 0) continue;
      auto widen = [](long& lo, long& hi, long v) {
        lo = lo == 0 ? v : std::min(lo, v);
        hi = std::max(hi, v);
      };
      widen(firstMin, firstMax, r.rssFirstKb);
      widen(warmMin, warmMax, r.rssWarmKb);
      widen(lastMin, lastMax, r.rssLastKb);
      worstDrift = std::max(worstDrift, 100.0 * (r.rssLastKb - r.rssWarmKb) / r.rssWarmKb);
    }
    std::printf("soak: %d matches (%d against the computer, %d two-player) in %d processes of up to %d; "
                "%d sanitizer findings; %d processes failed; %d stopped at a match the script could not finish "
                "(the puck at rest in the bottom half)\n",
                played, computer, twoPlayer, launched, o.perProcess, findings, failed, rested);
    if (warmMax > 0) {
      std::printf("soak: resident memory (processes that reached their %dth match) after the first match "
                  "%.1f-%.1f MB, after the %dth %.1f-%.1f MB, after the last %.1f-%.1f MB; largest growth from the "
                  "%dth to the last %+.1f %%\n",
                  kWarmMatches, firstMin / 1024.0, firstMax / 1024.0, kWarmMatches, warmMin / 1024.0,
                  warmMax / 1024.0, lastMin / 1024.0, lastMax / 1024.0, kWarmMatches, worstDrift);
    } else {
      std::printf("soak: no process reached its %dth match; resident memory not judged\n", kWarmMatches);
    }
    if (failed || findings || rested) std::printf("soak: kept the failing processes' folders under %s\n", work.c_str());
    const bool flat = worstDrift <= 5.0;
    if (!failed && !findings && !rested) fs::remove_all(work);
    return failed == 0 && findings == 0 && flat && played >= o.matches ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "match_soak: %s\n", e.what());
    return 1;
  }
}
