// JobPool: work made apart from the frames (pictures painted ahead, sounds
// synthesized in the background) on a bounded set of worker threads, or, in
// a build without threads, on the main thread in slices between frames.
//
// Contract:
// - A job is a list of steps run in order; a job may wait for other jobs
//   (`after`): it starts once they are all done, and is dropped with them.
// - With workers (threads() > 0) a worker runs a job's steps back to back;
//   the workers are started with the first job, at most threads() of them,
//   and never start threads or wait for anything but the queue, so a job
//   always finishes without the main thread's help.
// - Without workers (threads() == 0: the web, or a run that asks for it)
//   nothing runs until the main thread gives it time: RunSlice, called by the
//   engine once a frame, runs whole steps until its budget is spent. A step
//   is the unit a frame may wait for, so long work is cut into steps of a
//   few milliseconds.
// - The main thread never waits for a queued job: Finish runs what is left
//   of it on the caller's thread. Only Wait blocks, and only for a job a
//   worker has already begun (run ends, a picture needed this frame).
// - A step that throws ends its job; the exception is kept on the job
//   (Job::failure) and the jobs after it still run.
// - Destroying the pool drops the jobs not begun and waits for those running.
// - Jobs of a run belong to the run's pool (ForRun); a job must touch nothing
//   the main thread uses meanwhile (no log, no renderer), and hand what it
//   makes over through state it shares with whoever polls it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class JobPool {
 public:
  using Step = std::function<void()>;

  class Job {
   public:
    // Every step ran (or one threw).
    bool done() const;
    // Dropped before it finished: the pool went, or a job it waited for was dropped.
    bool dropped() const;
    // Neither done nor dropped: queued, or being run.
    bool pending() const { return !done() && !dropped(); }
    // What the failed step threw, once done; nullptr when none threw.
    std::exception_ptr failure() const;

   private:
    friend class JobPool;
    enum class State { Queued, Running, Done, Dropped };
    std::vector<Step> steps;
    size_t next = 0;                          // the first step not run yet
    std::vector<std::shared_ptr<Job>> after;  // what must be done first
    std::atomic<State> state{State::Queued};  // written under the pool's lock
    bool held = false;                        // its steps are being run (by a worker, or Finish)
    std::exception_ptr thrown;                // set before the state becomes Done
  };
  using Handle = std::shared_ptr<const Job>;

  // `threads` workers at most; 0: none, jobs run in RunSlice and Finish.
  explicit JobPool(int threads);
  ~JobPool();
  JobPool(const JobPool&) = delete;
  JobPool& operator=(const JobPool&) = delete;

  // The workers a pool gets by default: the machine's cores but one (one is
  // left to the frames), at most 4; 0 in a build without threads.
  static int DefaultThreads();
  // The run's pool (the engine context's), made on first use with the run's
  // thread setting (SetThreadsForRun); throws std::logic_error outside a run.
  static JobPool& ForRun();
  // The same, shared: for an owner of jobs that may outlive the context's
  // slot of the pool (another slot, dropped after it) and ends its jobs as it goes.
  static std::shared_ptr<JobPool> SharedForRun();
  // The run's pool if one was made, else nullptr.
  static JobPool* ForRunIfMade();
  // Workers of the run's pool when it is made: -1 the default, 0 none (a
  // desktop run that works as a build without threads does). Throws
  // std::logic_error outside a run or once the run's pool is made.
  static void SetThreadsForRun(int threads);

  int threads() const { return threads_; }

  // Queues a job of one step / of several steps, begun once every job in
  // `after` is done.
  Handle Submit(Step step, std::vector<Handle> after = {});
  Handle Submit(std::vector<Step> steps, std::vector<Handle> after = {});
  // Runs what is left of `job` here, unless a worker is running it now (or a
  // job it waits for is not done: those are finished here first). True when
  // it is over (done or dropped) afterwards; never waits.
  bool Finish(const Handle& job);
  // Finish, then waits for a worker still running it; returns when it is over.
  void Wait(const Handle& job);
  // Drops `job` if it has not begun; a job being run is left to end.
  void Cancel(const Handle& job);
  // Without workers: runs steps of the jobs that can run, in the order
  // queued, until `seconds` of wall time are spent (at least one step when
  // any is waiting). With workers: nothing. Main thread only.
  void RunSlice(double seconds);
  // Jobs queued or running.
  size_t pendingCount() const;

 private:
  using JobPtr = std::shared_ptr<Job>;
  // The first queued job whose predecessors are done, dropping any whose one is dropped; lock held.
  JobPtr NextReady();
  // Runs the next step of `job` (lock held on entry and exit, released while it runs).
  void RunStep(const JobPtr& job, std::unique_lock<std::mutex>& lock);
  void Work();
  static JobPtr Mutable(const Handle& job) { return std::const_pointer_cast<Job>(job); }

  const int threads_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;      // a job was queued or ended, or the pool stops
  std::condition_variable finished_;  // a job ended
  std::deque<JobPtr> queue_;          // queued, and (without workers) begun but not finished
  std::vector<std::thread> workers_;
  bool stopping_ = false;
};

}  // namespace engine
