#include "engine/core/JobPool.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/core/EngineContext.h"

namespace engine {
namespace {

// The run's pool, made on first use with the run's setting.
struct RunJobs {
  int threads = -1;
  std::shared_ptr<JobPool> pool;
};

}  // namespace

bool JobPool::Job::done() const { return state.load(std::memory_order_acquire) == State::Done; }
bool JobPool::Job::dropped() const { return state.load(std::memory_order_acquire) == State::Dropped; }
std::exception_ptr JobPool::Job::failure() const { return done() ? thrown : nullptr; }

JobPool::JobPool(int threads) : threads_(std::max(threads, 0)) {}

JobPool::~JobPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (const JobPtr& job : queue_) {
      if (!job->held) job->state.store(Job::State::Dropped, std::memory_order_release);
    }
    std::erase_if(queue_, [](const JobPtr& job) { return job->dropped(); });
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

int JobPool::DefaultThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 0;
#else
  // One core is left to the frames; the machine is shared with whatever else runs.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 4);
#endif
}

JobPool& JobPool::ForRun() { return *SharedForRun(); }

std::shared_ptr<JobPool> JobPool::SharedForRun() {
  RunJobs& run = EngineContext::Current("the job pool").Get<RunJobs>();
  if (!run.pool) run.pool = std::make_shared<JobPool>(run.threads < 0 ? DefaultThreads() : run.threads);
  return run.pool;
}

JobPool* JobPool::ForRunIfMade() {
  RunJobs* run = EngineContext::PeekCurrent<RunJobs>();
  return run ? run->pool.get() : nullptr;
}

void JobPool::SetThreadsForRun(int threads) {
  RunJobs& run = EngineContext::Current("the job pool's setting").Get<RunJobs>();
  if (run.pool) throw std::logic_error("The run's job pool is made already: its threads cannot change.");
  run.threads = threads < 0 ? -1 : threads;
}

JobPool::Handle JobPool::Submit(Step step, std::vector<Handle> after) {
  std::vector<Step> steps;
  steps.push_back(std::move(step));
  return Submit(std::move(steps), std::move(after));
}

JobPool::Handle JobPool::Submit(std::vector<Step> steps, std::vector<Handle> after) {
  auto job = std::make_shared<Job>();
  job->steps = std::move(steps);
  for (const Handle& before : after) {
    if (before) job->after.push_back(Mutable(before));
  }
  {
    std::lock_guard lock(mutex_);
    if (stopping_ || job->steps.empty()) {
      job->state.store(job->steps.empty() && !stopping_ ? Job::State::Done : Job::State::Dropped);
      return job;
    }
    queue_.push_back(job);
    if (static_cast<int>(workers_.size()) < threads_) {
      try {
        workers_.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        // No thread to be had: the workers there are take the job, or RunSlice and Finish do.
      }
    }
  }
  wake_.notify_all();
  return job;
}

JobPool::JobPtr JobPool::NextReady() {
  for (auto it = queue_.begin(); it != queue_.end();) {
    const JobPtr& job = *it;
    if (job->held) {
      ++it;
      continue;
    }
    const bool lost = std::any_of(job->after.begin(), job->after.end(), [](const JobPtr& b) { return b->dropped(); });
    if (lost) {
      job->state.store(Job::State::Dropped, std::memory_order_release);
      it = queue_.erase(it);
      finished_.notify_all();
      continue;
    }
    if (std::all_of(job->after.begin(), job->after.end(), [](const JobPtr& b) { return b->done(); })) return job;
    ++it;
  }
  return nullptr;
}

void JobPool::RunStep(const JobPtr& job, std::unique_lock<std::mutex>& lock) {
  job->state.store(Job::State::Running, std::memory_order_release);
  Step step = std::move(job->steps[job->next]);
  lock.unlock();
  std::exception_ptr thrown;
  try {
    step();
  } catch (...) {
    thrown = std::current_exception();
  }
  step = nullptr;  // what the step holds goes outside the lock
  lock.lock();
  ++job->next;
  if (thrown || job->next == job->steps.size()) {
    job->thrown = thrown;
    job->steps.clear();
    job->after.clear();
    job->state.store(Job::State::Done, std::memory_order_release);
    std::erase(queue_, job);
    finished_.notify_all();
    wake_.notify_all();  // jobs waiting for this one may start
  }
}

bool JobPool::Finish(const Handle& handle) {
  if (!handle) return true;
  std::unique_lock lock(mutex_);
  // Finishes `job` and what it waits for here; false when a worker holds one of them.
  auto finish = [&](auto& self, const JobPtr& job) -> bool {
    if (!job->pending()) return true;
    if (job->held) return false;
    for (const JobPtr& before : job->after) {
      if (!self(self, before)) return false;
      if (before->dropped()) {
        job->state.store(Job::State::Dropped, std::memory_order_release);
        std::erase(queue_, job);
        finished_.notify_all();
        return true;
      }
    }
    job->held = true;  // held here: no worker takes it meanwhile
    while (job->pending()) RunStep(job, lock);
    job->held = false;
    return true;
  };
  return finish(finish, Mutable(handle));
}

void JobPool::Wait(const Handle& handle) {
  if (Finish(handle)) return;
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [&handle] { return !handle->pending(); });
}

void JobPool::Cancel(const Handle& handle) {
  if (!handle) return;
  std::lock_guard lock(mutex_);
  const JobPtr job = Mutable(handle);
  if (job->state.load() != Job::State::Queued || job->held) return;
  job->state.store(Job::State::Dropped, std::memory_order_release);
  std::erase(queue_, job);
  finished_.notify_all();
}

void JobPool::RunSlice(double seconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  std::unique_lock lock(mutex_);
  if (!workers_.empty()) return;
  while (JobPtr job = NextReady()) {
    job->held = true;
    RunStep(job, lock);
    job->held = false;
    if (std::chrono::duration<double>(Clock::now() - start).count() >= seconds) break;
  }
}

size_t JobPool::pendingCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void JobPool::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    JobPtr job;
    wake_.wait(lock, [&] { return stopping_ || (job = NextReady()) != nullptr; });
    if (stopping_) return;
    job->held = true;
    while (job->pending()) RunStep(job, lock);
    job->held = false;
  }
}

}  // namespace engine
