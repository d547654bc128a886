// GameProcess: the glidepuck program started as a child process, the way a
// player's launcher would, with its output going to files; it can be waited
// for or killed outright (SIGKILL: no handler runs, nothing is flushed).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Quillon::Glidepuck::Soak {

class GameProcess {
 public:
  // How a run ended.
  struct Outcome {
    bool killed = false;   // ended by our SIGKILL
    int exitStatus = -1;   // the exit status when it exited on its own
    int signal = 0;        // the signal that ended it otherwise
  };

  // Starts `program` with `arguments`, stdout to `outPath`, stderr to
  // `errPath`, SDL's offscreen video and dummy audio. Throws std::runtime_error
  // when the process cannot be started.
  GameProcess(const std::string& program, const std::vector<std::string>& arguments, const std::string& outPath,
              const std::string& errPath);
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;
  // Kills and reaps a process still running.
  ~GameProcess();

  // Waits up to `delay`; kills the process with SIGKILL when it is still
  // running then, and reaps it either way.
  Outcome KillAfter(std::chrono::microseconds delay);
  // The outcome when the process has ended (reaped), none while it runs.
  std::optional<Outcome> Ended();
  // Kills the process with SIGKILL now and reaps it.
  Outcome Kill();
  // Waits for the process to end on its own, killing it after `limit`.
  Outcome Wait(std::chrono::seconds limit);
  pid_t Pid() const { return pid_; }

 private:
  Outcome Reap(bool killed);

  pid_t pid_ = -1;
};

// Runs `program` to its end (at most `limit`) and returns its exit status, or
// -1 when a signal ended it or it outlived the limit.
int RunToEnd(const std::string& program, const std::vector<std::string>& arguments, const std::string& outPath,
             const std::string& errPath, std::chrono::seconds limit);

}  // namespace Quillon::Glidepuck::Soak
