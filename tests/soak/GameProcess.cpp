/*
 * Starts a program with posix_spawn and turns the wait status it ends with into an Outcome. The
 * state is pid_: positive while the child is unreaped, -1 once Ended or Reap has collected it, so
 * each outcome can be had just once. KillAfter polls Ended until its deadline and then calls Kill,
 * which signals and reaps; Wait and RunToEnd rest on it.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace Quillon::Glidepuck::Soak {

namespace {

// Inherited values of the two SDL variables are dropped before the new ones go in: with two
// entries of one name, getenv commonly finds the first, which would be the inherited one.
std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("SDL_VIDEODRIVER=", 0) == 0 || entry.rfind("SDL_AUDIODRIVER=", 0) == 0) continue;
    env.push_back(entry);
  }
  env.push_back("SDL_VIDEODRIVER=offscreen");
  env.push_back("SDL_AUDIODRIVER=dummy");
  return env;
}

// The result borrows the buffers of `strings`, so that vector must outlive it unchanged. The
// closing null ends the list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

GameProcess::GameProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& outPath, const std::string& errPath) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> env = ChildEnvironment();
  std::vector<char*> argvPointers = Pointers(argv), envPointers = Pointers(env);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argvPointers.data(), envPointers.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    pid_ = -1;
    throw std::runtime_error("cannot start " + program + ": " + std::strerror(rc));
  }
}

GameProcess::~GameProcess() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    Reap(true);
  }
}

GameProcess::Outcome GameProcess::Reap(bool killed) {
  int status = 0;
  // A signal handled in this process can interrupt the wait. Without the retry, `status` would
  // still be 0 and read as an exit with status 0.
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  Outcome outcome;
  if (WIFEXITED(status)) {
    outcome.exitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    outcome.signal = WTERMSIG(status);
    // A child that exited just before the signal reached it still reports its own exit status, so
    // `killed` stays false although Kill was called.
    outcome.killed = killed && outcome.signal == SIGKILL;
  }
  return outcome;
}

std::optional<GameProcess::Outcome> GameProcess::Ended() {
  if (pid_ <= 0) return std::nullopt;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
  pid_ = -1;
  Outcome outcome;
  if (WIFEXITED(status)) outcome.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  return outcome;
}

GameProcess::Outcome GameProcess::Kill() {
  ::kill(pid_, SIGKILL);
  return Reap(true);
}

GameProcess::Outcome GameProcess::KillAfter(std::chrono::microseconds delay) {
  const auto deadline = std::chrono::steady_clock::now() + delay;
  // Polled finely so that a run ending before the moment is seen as finished, not killed.
  while (std::chrono::steady_clock::now() < deadline) {
    if (std::optional<Outcome> ended = Ended()) return *ended;
    const auto left = deadline - std::chrono::steady_clock::now();
    // A delay of 1200 microseconds asks for sleeps of about 500, 500 and 200, the last cut to the
    // time left. A zero delay skips the loop and kills at once.
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, std::chrono::microseconds(500)));
  }
  return Kill();
}

GameProcess::Outcome GameProcess::Wait(std::chrono::seconds limit) {
  // Killed here means it outlived the limit, which the caller treats as a hang.
  return KillAfter(limit);
}

int RunToEnd(const std::string& program, const std::vector<std::string>& arguments, const std::string& outPath,
             const std::string& errPath, std::chrono::seconds limit) {
  GameProcess process(program, arguments, outPath, errPath);
  const GameProcess::Outcome outcome = process.Wait(limit);
  // -1 cannot be mistaken for a real exit status, which lies between 0 and 255.
  if (outcome.killed || outcome.signal != 0) return -1;
  return outcome.exitStatus;
}

}  // namespace Quillon::Glidepuck::Soak
