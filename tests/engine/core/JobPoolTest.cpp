// The job pool: steps in order, jobs after the jobs they wait for, on worker
// threads or slice by slice on the main thread, and nothing left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineContext.h"
#include "engine/core/JobPool.h"

namespace engine {
namespace {

// What the steps did, in the order they did it.
struct Trail {
  std::mutex mutex;
  std::vector<std::string> marks;
  void Mark(const std::string& mark) {
    std::lock_guard lock(mutex);
    marks.push_back(mark);
  }
  std::vector<std::string> Get() {
    std::lock_guard lock(mutex);
    return marks;
  }
};

// Gives `pool` time the way frames do until `job` is over.
void RunUntilOver(JobPool& pool, const JobPool::Handle& job) {
  for (int i = 0; i < 10000 && job->pending(); ++i) {
    pool.RunSlice(0.006);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

TEST(JobPool, RunsStepsInOrderAndJobsAfterTheJobsTheyWaitForWithOrWithoutWorkers) {
  for (int threads : {3, 0}) {
    SCOPED_TRACE(threads ? "on worker threads" : "in slices on the main thread");
    JobPool pool(threads);
    Trail trail;
    const JobPool::Handle a = pool.Submit({[&] { trail.Mark("a1"); }, [&] { trail.Mark("a2"); }});
    const JobPool::Handle b = pool.Submit([&] { trail.Mark("b"); });
    const JobPool::Handle broken = pool.Submit({[] { throw std::runtime_error("the brush broke"); },
                                                [&] { trail.Mark("never"); }});
    const JobPool::Handle last = pool.Submit([&] { trail.Mark("last"); }, {a, b, broken});
    if (threads == 0) {
      EXPECT_EQ(pool.pendingCount(), 4u) << "nothing runs before the main thread gives it time";
      EXPECT_TRUE(trail.Get().empty());
    }
    RunUntilOver(pool, last);
    ASSERT_TRUE(last->done());
    const std::vector<std::string> marks = trail.Get();
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(marks.back(), "last");
    EXPECT_LT(std::find(marks.begin(), marks.end(), "a1"), std::find(marks.begin(), marks.end(), "a2"));
    ASSERT_TRUE(broken->done());
    ASSERT_NE(broken->failure(), nullptr);
    EXPECT_THROW(std::rethrow_exception(broken->failure()), std::runtime_error);
    EXPECT_EQ(a->failure(), nullptr);
    EXPECT_EQ(pool.pendingCount(), 0u);
  }
}

TEST(JobPool, WithoutWorkersASliceRunsWholeStepsAndFinishRunsAJobAndWhatItWaitsForAtOnce) {
  JobPool pool(0);
  int steps = 0;
  const JobPool::Handle slow = pool.Submit({[&] { ++steps; }, [&] { ++steps; }, [&] { ++steps; }});
  pool.RunSlice(0.0);
  EXPECT_EQ(steps, 1) << "a spent budget still runs one step, and no more";
  EXPECT_TRUE(slow->pending());

  int later = 0;
  const JobPool::Handle after = pool.Submit([&] { later = steps; }, {slow});
  EXPECT_TRUE(pool.Finish(after));
  EXPECT_TRUE(after->done());
  EXPECT_TRUE(slow->done());
  EXPECT_EQ(later, 3) << "the job it waits for is finished first";
  pool.Wait(after);  // over: returns at once
}

TEST(JobPool, ACancelledOrAbandonedJobIsDroppedWithTheJobsWaitingForItAndRunningOnesAreWaitedFor) {
  std::atomic<bool> running{false}, finished{false};
  JobPool::Handle queued, waiting, cancelled, dependent, held;
  {
    JobPool pool(1);
    held = pool.Submit([&] {
      running = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      finished = true;
    });
    while (!running) std::this_thread::yield();
    cancelled = pool.Submit([] {});
    dependent = pool.Submit([] {}, {cancelled});
    pool.Cancel(cancelled);
    queued = pool.Submit([] {});
    waiting = pool.Submit([] {}, {queued});
  }
  EXPECT_TRUE(finished) << "the pool waited for the job a worker had begun";
  EXPECT_TRUE(held->done());
  for (const JobPool::Handle& job : {queued, waiting, cancelled, dependent}) {
    EXPECT_TRUE(job->dropped());
    EXPECT_FALSE(job->pending());
  }
}

TEST(JobPool, ARunWithoutWorkerThreadsGetsItsWorkDoneBetweenFrames) {
  EngineContext context;
  JobPool::SetThreadsForRun(0);
  Engine engine;
  JobPool& pool = JobPool::ForRun();
  EXPECT_EQ(pool.threads(), 0);
  EXPECT_THROW(JobPool::SetThreadsForRun(2), std::logic_error) << "the pool is made";
  int steps = 0;
  const JobPool::Handle job = pool.Submit({[&] { ++steps; }, [&] { ++steps; }});
  EXPECT_EQ(steps, 0);
  for (int frame = 0; frame < 10 && job->pending(); ++frame) engine.RunFrame();
  EXPECT_TRUE(job->done());
  EXPECT_EQ(steps, 2);
}

}  // namespace
}  // namespace engine
