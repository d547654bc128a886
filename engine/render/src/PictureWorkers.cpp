/*
 * Runs picture jobs on threads added one by one as jobs arrive, and hands each result over once.
 * An entry is queued by Start, filled in by a worker and erased by Take. mutex_ guards the
 * entries, the queue and the flags, and is released while a job runs so that others can go on.
 */
#include "PictureWorkers.h"

#include <system_error>
#include <utility>

namespace engine {

PictureWorkers::PictureWorkers(int threads) : threads_(threads < 1 ? 1 : threads) {}

PictureWorkers::~PictureWorkers() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so a worker cannot check the flag, miss the change and then sleep
    // through the wake-up.
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void PictureWorkers::Start(const std::string& name, Job job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ || entries_.count(name)) return;
    entries_[name].job = std::move(job);
    queue_.push_back(name);
    if (static_cast<int>(workers_.size()) < threads_) {
      try {
        workers_.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        // No thread to be had: the jobs wait for the workers there are, or run when taken.
      }
    }
  }
  wake_.notify_one();
}

PictureWorkers::State PictureWorkers::StateOf(const std::string& name) const {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(name);
  if (it == entries_.end()) return State::None;
  return it->second.done ? State::Ready : State::Running;
}

std::optional<PictureWorkers::Result> PictureWorkers::Take(const std::string& name) {
  std::unique_lock lock(mutex_);
  auto it = entries_.find(name);
  if (it == entries_.end()) return std::nullopt;
  // Without a single worker the wait below would never end, so the job leaves the queue and runs
  // on the caller's thread.
  if (!it->second.done && workers_.empty()) {
    std::erase(queue_, name);
    lock.unlock();
    Result result;
    try {
      result = it->second.job();
    } catch (...) {
      result.failure = std::current_exception();
    }
    lock.lock();
    entries_.erase(it);
    return result;
  }
  // The wait gives up the lock, yet `it` stays valid: map iterators survive changes to other
  // entries. Two Takes of one name must not overlap.
  finished_.wait(lock, [&] { return it->second.done; });
  Result result = std::move(it->second.result);
  entries_.erase(it);
  return result;
}

void PictureWorkers::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    const std::string name = std::move(queue_.front());
    queue_.pop_front();
    Job job = std::move(entries_[name].job);
    lock.unlock();
    Result result;
    try {
      result = job();
    } catch (...) {
      result.failure = std::current_exception();
    }
    lock.lock();
    Entry& entry = entries_[name];
    entry.result = std::move(result);
    entry.done = true;
    finished_.notify_all();
  }
}

}  // namespace engine
