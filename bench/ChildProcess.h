// Measurements that need a fresh process (a cold start, a peak resident set):
// the benchmark program runs itself again (fork and exec of its own file), as
// `<program> --bench-child <job> <fd> <arguments...>`, and the child sends
// back a plain record through a pipe. A program using it names its jobs with
// AddJob and ends in `int main(int argc, char** argv) { return bench::Main(argc, argv); }`.
#pragma once

#include <sys/wait.h>
#include <unistd.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

using Arguments = std::vector<std::string>;
using Job = std::function<std::string(const Arguments&)>;

inline std::map<std::string, Job>& Jobs() {
  static std::map<std::string, Job> jobs;
  return jobs;
}

// Names a job whose result is a plain record (copied byte for byte).
template <typename Result>
void AddJob(const std::string& name, std::function<Result(const Arguments&)> job) {
  Jobs()[name] = [job](const Arguments& args) {
    Result r = job(args);
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
  };
}

// Runs job `name` in a new process of this program and returns its record;
// throws when it fails.
template <typename Result>
Result InChild(const std::string& name, const Arguments& args = {}) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("bench: no pipe");
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("bench: cannot fork");
  if (child == 0) {
    close(fds[0]);
    std::vector<std::string> words = {"bench-child", "--bench-child", name, std::to_string(fds[1])};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  close(fds[1]);
  Result r;
  size_t got = 0;
  while (got < sizeof r) {
    const ssize_t n = read(fds[0], reinterpret_cast<char*>(&r) + got, sizeof r - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (got != sizeof r || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("bench: the child job \"" + name + "\" failed");
  }
  return r;
}

// The program's main: a child job when asked for one, else the benchmarks.
inline int Main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "--bench-child") == 0) {
    auto it = Jobs().find(argv[2]);
    if (it == Jobs().end()) return 2;
    const int fd = std::atoi(argv[3]);
    try {
      const std::string bytes = it->second(Arguments(argv + 4, argv + argc));
      std::fflush(nullptr);
      if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return 1;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "bench child %s: %s\n", argv[2], e.what());
      return 1;
    }
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
