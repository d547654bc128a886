// PictureWorkers: a few threads that make pictures ahead of their use (read
// back from the picture store or painted), so a loading screen's frames and
// the painting overlap and several pictures are painted at once.
//
// Contract: a job is started once per name and runs on a worker in the order
// started; Take hands its result to the main thread once, waiting for it
// when it is not done. A job must touch nothing but what it makes (no log,
// no renderer, no shared state); what went wrong travels in its result.
// Destroying the workers drops the jobs not started and waits for those
// running.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class PictureWorkers {
 public:
  struct Result {
    SurfacePtr surface;          // nullptr: nothing could be made
    bool painted = false;        // painted, not read back: the store does not hold it yet
    std::string problem;         // a stored file found unusable (logged by the taker)
    std::exception_ptr failure;  // the painter threw (rethrown by the taker)
  };
  using Job = std::function<Result()>;
  enum class State { None, Running, Ready };

  // `threads` workers at most, started with the first job.
  explicit PictureWorkers(int threads);
  ~PictureWorkers();
  PictureWorkers(const PictureWorkers&) = delete;
  PictureWorkers& operator=(const PictureWorkers&) = delete;

  // Queues `job` under `name`; nothing happens when the name has a job not taken yet.
  void Start(const std::string& name, Job job);
  // None: no job under the name (or taken); Running: queued or being made; Ready: done.
  State StateOf(const std::string& name) const;
  // The job's result, waiting for it; nothing when there is no job under the name.
  std::optional<Result> Take(const std::string& name);

 private:
  struct Entry {
    Job job;
    bool done = false;
    Result result;
  };
  void Work();

  const int threads_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;      // a job was queued, or the workers stop
  std::condition_variable finished_;  // a job is done
  std::map<std::string, Entry> entries_;
  std::deque<std::string> queue_;
  std::vector<std::thread> workers_;
  bool stopping_ = false;
};

}  // namespace engine
