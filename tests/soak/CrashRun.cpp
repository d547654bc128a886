// crash_run: plays a scripted session of the real program (a daily bonus, a
// win and its reward, a skin bought, a diamond pack bought) on a fresh
// preference file per run, kills it with SIGKILL at a random moment, then
// audits the file it left (see StoreAudit.h), launches the game on it once
// more and audits it again: what was decided or owed is paid then, and
// nothing else changes.
//
//   crash_run --game PROGRAM --session SCRIPT --kills N [--seed S] [--jobs J]
//
// One whole session is played first, timed, and its writes to the file
// counted. Then half the runs are killed at a moment drawn uniformly over that
// length, the other half right after a write drawn uniformly among that count
// (at once, or up to 1 ms later), which lands inside a commit or between
// commits that follow each other closely. A run that ends before its moment counts as no
// kill; runs go on until N kills. Exit status 0 when every file kept every
// rule, 1 when one did not (each failing run's folder is kept and named), 2 for
// bad arguments.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"
#include "GameRun.h"
#include "OneGoalAssets.h"
#include "StoreAudit.h"
#include "WriteWatch.h"

namespace fs = std::filesystem;
using namespace Quillon::Glidepuck::Soak;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
  std::string game, session;
  int kills = 0;
  uint64_t seed = 1;
  int jobs = 2;
};

Options Parse(int argc, char** argv) {
  Options o;
  ReadFlags(argc, argv, [&o](const std::string& flag, const std::string& value) {
    if (flag == "--game") o.game = value;
    else if (flag == "--session") o.session = value;
    else if (flag == "--kills") o.kills = std::stoi(value);
    else if (flag == "--seed") o.seed = std::stoull(value);
    else if (flag == "--jobs") o.jobs = std::stoi(value);
    else return false;
    return true;
  });
  if (o.game.empty() || o.session.empty() || o.kills < 1 || o.jobs < 1) {
    throw std::invalid_argument("usage: crash_run --game PROGRAM --session SCRIPT --kills N [--seed S] [--jobs J]");
  }
  return o;
}

// A headless run of `script` on `prefs`.
std::vector<std::string> ScriptArguments(const std::string& prefs, const std::string& assets,
                                         const std::string& script) {
  std::vector<std::string> args = HeadlessArguments(prefs, assets);
  args.insert(args.end(), {"--script", script});
  return args;
}

std::vector<std::string> ErrorLines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("[error]", 0) == 0 || IsSanitizerLine(line)) lines.push_back(line);
  }
  return lines;
}

// The "diamonds" member of the last state line the game printed, "" when none.
std::string ShownDiamonds(const fs::path& path) {
  std::string shown;
  for (const nlohmann::json& state : StateLines(path).ReadNew()) {
    if (state.contains("diamonds")) shown = state["diamonds"].dump();
  }
  return shown;
}

// Where a run was stopped, by what its file holds.
std::string Phase(const StoreContents& s) {
  if (!s.packsPaid.empty()) return "pack paid";
  if (!s.packsOwed.empty()) return "pack bought, not paid yet";
  if (!s.boughtItems.empty()) return "item bought";
  if (s.wins > 0 && s.pending == 0) return "win paid";
  if (s.wins > 0) return "win decided, reward not landed";
  if (s.bonusClaimed) return "daily bonus paid";
  return "nothing earned yet";
}

// When a run is killed: at a time since its start, or right after its n-th write.
struct Moment {
  bool afterWrite = false;
  std::chrono::microseconds time{0};
  int write = 0;
  std::chrono::microseconds delay{0};

  std::string Describe() const {
    char text[96];
    if (afterWrite) {
      std::snprintf(text, sizeof text, "%.3f ms after write %d", delay.count() / 1e3, write);
    } else {
      std::snprintf(text, sizeof text, "at %.3f s", time.count() / 1e6);
    }
    return text;
  }
};

// Plays the session and stops it at `moment`; `killed` says whether it was still running then.
GameProcess::Outcome PlayUntil(GameProcess& session, WriteWatch& watch, const Moment& moment) {
  if (!moment.afterWrite) return session.KillAfter(moment.time);
  const auto limit = Clock::now() + std::chrono::seconds(300);
  while (Clock::now() < limit) {
    if (std::optional<GameProcess::Outcome> ended = session.Ended()) return *ended;
    if (watch.Poll(std::chrono::milliseconds(1)) >= moment.write) {
      if (moment.delay.count() > 0) std::this_thread::sleep_for(moment.delay);
      return session.Kill();
    }
  }
  return session.Kill();
}

struct Tally {
  std::mutex mutex;
  std::atomic<int> kills{0};
  std::atomic<int> started{0};
  int endedFirst = 0;
  int byTime = 0, afterWrite = 0;
  int violations = 0;
  std::map<std::string, int> phases;
};

// One run: returns its broken rules (empty when sound).
std::vector<std::string> OneRun(const Options& o, const std::string& assets, const fs::path& dir,
                                const Moment& moment, bool& killed, std::string& phase) {
  std::vector<std::string> broken;
  const std::string prefs = (dir / "prefs.sqlite").string();
  const Economy economy = Economy::Load(assets);
  {
    WriteWatch watch(dir.string(), "prefs.sqlite");
    GameProcess session(o.game, ScriptArguments(prefs, assets, o.session), (dir / "session.out").string(),
                        (dir / "session.err").string());
    const GameProcess::Outcome outcome = PlayUntil(session, watch, moment);
    killed = outcome.killed;
    if (!killed && outcome.exitStatus != 0) {
      broken.push_back("the session ended on its own with status " + std::to_string(outcome.exitStatus) +
                       " signal " + std::to_string(outcome.signal));
    }
  }
  if (!fs::exists(prefs)) {
    phase = "no file yet";
    return broken;
  }
  const StoreContents before = StoreContents::Read(prefs, economy);
  phase = Phase(before);
  for (const std::string& rule : Violations(before, economy, !killed)) broken.push_back("after the kill: " + rule);

  // The next launch pays what was decided and changes nothing else.
  const std::string look = (dir.parent_path() / "relaunch.txt").string();
  const int status = RunToEnd(o.game, ScriptArguments(prefs, assets, look), (dir / "relaunch.out").string(),
                              (dir / "relaunch.err").string(), std::chrono::seconds(120));
  if (status != 0) broken.push_back("the next launch exited with status " + std::to_string(status));
  for (const std::string& line : ErrorLines(dir / "relaunch.err")) broken.push_back("the next launch logged: " + line);
  const StoreContents after = StoreContents::Read(prefs, economy);
  // The player sees the paid balance on the counter.
  const std::string shown = ShownDiamonds(dir / "relaunch.out");
  if (shown != std::to_string(after.balance)) {
    broken.push_back("the next launch shows " + (shown.empty() ? std::string("no balance") : shown + " diamonds") +
                     ", not the " + std::to_string(after.balance) + " it stored");
  }
  for (const std::string& rule : Violations(after, economy, true)) broken.push_back("after the next launch: " + rule);
  // A pack the ledger still owed is paid now, once.
  std::set<std::string> packs = before.packsPaid;
  packs.insert(before.packsOwed.begin(), before.packsOwed.end());
  const int owedDiamonds = static_cast<int>(packs.size() - before.packsPaid.size()) * economy.packDiamonds;
  if (after.balance != before.balance + before.pending + owedDiamonds || after.wins != before.wins ||
      after.bonusClaimed != before.bonusClaimed || after.boughtItems != before.boughtItems ||
      after.packsPaid != packs) {
    broken.push_back("the next launch changed more than paying the decided diamonds: " + before.Describe() + " -> " +
                     after.Describe());
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find(".broken-") != std::string::npos) {
      broken.push_back("the file was set aside as damaged: " + entry.path().filename().string());
    }
  }
  if (!broken.empty()) broken.push_back("the file held: " + before.Describe());
  return broken;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  try {
    o = Parse(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "crash_run: %s\n", e.what());
    return 2;
  }
  try {
    o.game = fs::absolute(o.game).string();
    o.session = fs::absolute(o.session).string();
    const fs::path work = MakeScratchFolder("glidepuck-crash");
    const std::string assets = MakeOneGoalAssets(o.game, work);
    const Economy economy = Economy::Load(assets);
    // The next launch after a kill: into the game scene, where the counter shows the balance, then quit.
    std::ofstream(work / "relaunch.txt") << "wait 2\nstate\n";

    // One whole session first: its length sets the range of the moments, and it must end as the script says.
    const fs::path whole = work / "whole";
    fs::create_directories(whole);
    const auto start = Clock::now();
    int status = -1;
    int writes = 0;
    {
      WriteWatch watch(whole.string(), "prefs.sqlite");
      GameProcess session(o.game, ScriptArguments((whole / "prefs.sqlite").string(), assets, o.session),
                          (whole / "session.out").string(), (whole / "session.err").string());
      const GameProcess::Outcome ended =
          WaitWatching(session, std::chrono::seconds(300), [&watch] { watch.Poll(std::chrono::milliseconds(1)); });
      writes = watch.Poll(std::chrono::microseconds(0));
      if (!ended.killed && ended.signal == 0) status = ended.exitStatus;
    }
    const auto length = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    if (status != 0) throw std::runtime_error("the whole session exited with status " + std::to_string(status) +
                                              "; see " + whole.string());
    const StoreContents finished = StoreContents::Read((whole / "prefs.sqlite").string(), economy);
    std::vector<std::string> broken = Violations(finished, economy, true);
    if (finished.wins != 1 || !finished.bonusClaimed || finished.boughtItems.empty() || finished.packsPaid.size() != 1) {
      broken.push_back("the whole session did not earn and buy what its script does: " + finished.Describe());
    }
    if (!broken.empty()) {
      for (const std::string& rule : broken) std::fprintf(stderr, "crash_run: whole session: %s\n", rule.c_str());
      std::fprintf(stderr, "crash_run: kept %s\n", whole.string().c_str());
      return 1;
    }
    if (writes < 1) throw std::runtime_error("no write to the preference file was seen in the whole session");
    std::printf("crash run: a whole session takes %.2f s, writes to its file %d times and ends with %s\n",
                length.count() / 1e6, writes, finished.Describe().c_str());
    std::fflush(stdout);

    Tally tally;
    auto worker = [&] {
      while (tally.kills.load() < o.kills) {
        const int run = tally.started.fetch_add(1);
        if (run >= 4 * o.kills) return;  // sessions keep ending before their moments: give up
        std::mt19937_64 random(o.seed * 1000003u + static_cast<uint64_t>(run));
        Moment moment;
        moment.afterWrite = run % 2 == 1;
        moment.time = std::chrono::microseconds(std::uniform_int_distribution<int64_t>(0, length.count())(random));
        moment.write = std::uniform_int_distribution<int>(1, writes)(random);
        // Half of them at once (tens of microseconds after the write), half up to 1 ms later.
        if (random() % 2) moment.delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 1000)(random));
        const fs::path dir = work / ("run-" + std::to_string(run));
        fs::create_directories(dir);
        bool killed = false;
        std::string phase;
        std::vector<std::string> rules;
        try {
          rules = OneRun(o, assets, dir, moment, killed, phase);
        } catch (const std::exception& e) {
          rules.push_back(std::string("the audit failed: ") + e.what());
        }
        std::lock_guard<std::mutex> lock(tally.mutex);
        if (killed) {
          tally.kills.fetch_add(1);
          ++tally.phases[phase];
          ++(moment.afterWrite ? tally.afterWrite : tally.byTime);
        } else {
          ++tally.endedFirst;
        }
        if (rules.empty()) {
          fs::remove_all(dir);
        } else {
          ++tally.violations;
          std::fprintf(stderr, "crash_run: run %d (killed %s: %s), kept in %s:\n", run, moment.Describe().c_str(),
                       killed ? "yes" : "no, it ended first", dir.string().c_str());
          for (const std::string& rule : rules) std::fprintf(stderr, "  %s\n", rule.c_str());
        }
      }
    };
    std::vector<std::thread> workers;
    for (int j = 0; j < o.jobs; ++j) workers.emplace_back(worker);
    for (std::thread& t : workers) t.join();

    std::printf("crash run: %d kills with SIGKILL (%d at a random time, %d right after a random write; %d more runs "
                "ended before their moment), %d runs with a broken rule\n",
                tally.kills.load(), tally.byTime, tally.afterWrite, tally.endedFirst, tally.violations);
    for (const auto& [phase, count] : tally.phases) std::printf("  the file held: %s: %d\n", phase.c_str(), count);
    if (tally.violations == 0) fs::remove_all(work);
    if (tally.kills.load() < o.kills) {
      std::fprintf(stderr, "crash_run: only %d of %d kills landed before the sessions ended\n", tally.kills.load(),
                   o.kills);
      return 1;
    }
    return tally.violations == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "crash_run: %s\n", e.what());
    return 1;
  }
}
