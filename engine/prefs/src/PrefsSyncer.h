// PrefsSyncer: makes committed preference writes safe against a power loss,
// away from the frame thread.
//
// Contract: the store's commits reach the operating system at once (they
// survive the process being killed) without a disk sync. After Poke, this
// syncer's own thread waits kGather for more writes, then runs a checkpoint on
// its own connection, which syncs the write-ahead log, copies it into the file
// and syncs the file: a write is on the disk within kGather plus the time of
// one or two syncs. Poke never blocks. Destroying the syncer runs one last
// checkpoint when a poke is pending, then joins the thread; Abandon skips it.
// Failures are kept for the store to report on its own thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class PrefsSyncer {
 public:
  // How long a sync waits for more writes to gather (a match end writes several keys in one frame).
  static constexpr std::chrono::milliseconds kGather{100};

  // Starts the thread for the file at `path`, which must exist.
  explicit PrefsSyncer(std::string path);
  ~PrefsSyncer();
  PrefsSyncer(const PrefsSyncer&) = delete;
  PrefsSyncer& operator=(const PrefsSyncer&) = delete;

  // Asks for a sync of everything committed so far.
  void Poke();
  // Stops the thread without a last checkpoint (the file is about to be set aside).
  void Abandon();
  // The failure of the latest sync that failed since the last call, or "".
  std::string TakeFailure();
  // Checkpoints finished so far.
  int Syncs() const { return syncs_.load(); }

 private:
  void Run();
  void Stop(bool lastCheckpoint);

  std::string path_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool poked_ = false;
  bool stopping_ = false;
  bool lastCheckpoint_ = true;
  std::string failure_;
  std::atomic<int> syncs_{0};
  std::thread thread_;
};

}  // namespace engine
