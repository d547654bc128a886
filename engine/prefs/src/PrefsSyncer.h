// PrefsSyncer: makes committed preference writes safe against a power loss,
// away from the frame thread.
//
// Contract: the store's commits reach the operating system at once (they
// survive the process being killed) without a disk sync: SQLite's write-ahead
// log with synchronous=NORMAL. After Poke, this syncer's own thread waits
// kGather for more writes to come, then syncs the log file (fdatasync): a
// write is on the disk within kGather plus one sync. A sync of the log does
// not hold any of SQLite's locks, so a write on the frame thread never waits
// for it. Only once the log has grown past kFoldBytes and no write has come
// for kQuiet does the thread fold the log into the file (a checkpoint, which
// takes SQLite's locks for the time of a sync). Poke never blocks. Destroying
// the syncer syncs once more when a poke is pending, then joins the thread;
// Abandon skips that. Failures are kept for the store to report on its own
// thread. Where no thread can start (a build without threads), Poke syncs at
// once on the caller's thread, and folds a long log in at once.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

class PrefsSyncer {
 public:
  // How long a sync waits for more writes to gather (a match end writes several keys in one frame).
  static constexpr std::chrono::milliseconds kGather{100};
  // The log is folded into the file once it is this long and writes have paused.
  static constexpr long kFoldBytes = 4 * 1024 * 1024;
  static constexpr std::chrono::milliseconds kQuiet{2000};

  // Starts the thread for the preferences file at `path` (its log is "<path>-wal").
  explicit PrefsSyncer(std::string path);
  ~PrefsSyncer();
  PrefsSyncer(const PrefsSyncer&) = delete;
  PrefsSyncer& operator=(const PrefsSyncer&) = delete;

  // Asks for a sync of everything committed so far.
  void Poke();
  // Stops the thread without a last sync (the file is about to be set aside).
  void Abandon();
  // The failure of the latest sync that failed since the last call, or "".
  std::string TakeFailure();
  // Syncs of the log finished so far.
  int Syncs() const { return syncs_.load(); }

 private:
  void Run();
  void Stop(bool lastSync);
  // Syncs the log; "" or what failed.
  std::string SyncLog();
  // Folds the log into the file; "" or what failed.
  std::string Fold();
  // Closes the log and the folding connection (on the thread that used them).
  void CloseFiles();

  std::string path_;
  int logFd_ = -1;
  sqlite3* db_ = nullptr;  // opened for the first fold
  std::mutex mutex_;
  std::condition_variable wake_;
  bool poked_ = false;
  bool stopping_ = false;
  bool lastSync_ = true;
  std::string failure_;
  std::atomic<int> syncs_{0};
  std::thread thread_;
  bool inline_ = false;  // no thread could start: Poke syncs on the caller's thread
};

}  // namespace engine
