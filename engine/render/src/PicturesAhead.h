// PicturesAhead: pictures made ahead of their use (read back from the picture
// store or painted) as jobs of the run's pool, so a loading screen's frames
// and the painting overlap and several pictures are painted at once.
//
// Contract: a job is started once per name; Take hands its result to the
// main thread once. A job not begun yet is run by Take itself; only one a
// worker is making is waited for, and in a run without worker threads
// nothing is ever waited for. A job must touch nothing but what it makes (no
// log, no renderer, no shared state); what went wrong travels in its result.
// Destroying it drops the jobs not begun and waits for those being made.
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/JobPool.h"
#include "engine/render/Texture.h"

namespace engine {

class PicturesAhead {
 public:
  struct Result {
    SurfacePtr surface;          // nullptr: nothing could be made
    bool painted = false;        // painted, not read back: the store does not hold it yet
    std::string problem;         // a stored file found unusable (logged by the taker)
    std::exception_ptr failure;  // the painter threw (rethrown by the taker)
  };
  using Make = std::function<Result()>;
  enum class State { None, Running, Ready };

  // Jobs go to `pool`.
  explicit PicturesAhead(std::shared_ptr<JobPool> pool) : pool_(std::move(pool)) {}
  ~PicturesAhead();
  PicturesAhead(const PicturesAhead&) = delete;
  PicturesAhead& operator=(const PicturesAhead&) = delete;

  // Queues `make` under `name`, after the steps of `before` (the parts of a
  // long picture, each a step of its own); nothing happens when the name has
  // a job not taken yet. A step that throws is the result's failure.
  void Start(const std::string& name, Make make, std::vector<JobPool::Step> before = {});
  // None: no job under the name (or taken); Running: queued or being made; Ready: done.
  State StateOf(const std::string& name) const;
  // The job's result (see above); nothing when there is no job under the name.
  std::optional<Result> Take(const std::string& name);
  // The result of a job that is Ready, left in place; nullptr otherwise.
  const Result* Peek(const std::string& name) const;

 private:
  struct Entry {
    JobPool::Handle job;
    std::shared_ptr<Result> result;  // filled by the job
  };

  std::shared_ptr<JobPool> pool_;
  std::map<std::string, Entry> entries_;
};

}  // namespace engine
