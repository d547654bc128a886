#include "PrefsSyncer.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "SyncFolder.h"

namespace engine {

PrefsSyncer::PrefsSyncer(std::string path) : path_(std::move(path)) {
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    // No thread to be had (a build without threads): each poke syncs at once.
    inline_ = true;
  }
}

PrefsSyncer::~PrefsSyncer() { Stop(true); }

void PrefsSyncer::Abandon() { Stop(false); }

void PrefsSyncer::Stop(bool lastSync) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    lastSync_ = lastSync && lastSync_;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  if (inline_) CloseFiles();
}

void PrefsSyncer::Poke() {
  if (inline_) {
    std::string failure = SyncLog();
    struct stat logInfo {};
    if (failure.empty() && fstat(logFd_, &logInfo) == 0 && logInfo.st_size >= kFoldBytes) {
      failure = Fold();
      if (!failure.empty()) failure = "cannot fold the log into the file: " + failure;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (failure.empty()) {
      syncs_.fetch_add(1);
    } else {
      failure_ = failure;
    }
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    poked_ = true;
  }
  wake_.notify_all();
}

std::string PrefsSyncer::TakeFailure() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(failure_, std::string());
}

std::string PrefsSyncer::SyncLog() {
  if (logFd_ < 0) {
    // Kept open for the syncer's life: SQLite restarts the log in place, never
    // replacing the file while the store is open.
    logFd_ = open((path_ + "-wal").c_str(), O_RDONLY | O_CLOEXEC);
    if (logFd_ < 0) return std::string("cannot open the log: ") + std::strerror(errno);
    // A log just created must also be in its folder after a power loss.
    SyncFolderOf(path_);
  }
  if (fdatasync(logFd_) != 0) return std::string("cannot sync the log: ") + std::strerror(errno);
  return "";
}

std::string PrefsSyncer::Fold() {
  if (!db_) {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
      std::string error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      sqlite3_close_v2(db_);
      db_ = nullptr;
      return error;
    }
    // The store's own connection folds the log in when it closes; this one never does it unasked.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A checkpoint in NORMAL mode syncs the log before copying it and the file after.
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  }
  int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return rc == SQLITE_OK || rc == SQLITE_BUSY ? "" : sqlite3_errmsg(db_);
}

void PrefsSyncer::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return poked_ || stopping_; });
    if (stopping_ && (!poked_ || !lastSync_)) break;
    if (!stopping_) wake_.wait_for(lock, kGather, [&] { return stopping_; });
    if (stopping_ && !lastSync_) break;
    poked_ = false;
    lock.unlock();
    std::string failure = SyncLog();
    lock.lock();
    if (!failure.empty()) {
      failure_ = failure;
      continue;
    }
    syncs_.fetch_add(1);

    struct stat logInfo {};
    if (stopping_ || fstat(logFd_, &logInfo) != 0 || logInfo.st_size < kFoldBytes) continue;
    if (wake_.wait_for(lock, kQuiet, [&] { return poked_ || stopping_; })) continue;
    lock.unlock();
    failure = Fold();
    lock.lock();
    if (!failure.empty()) failure_ = "cannot fold the log into the file: " + failure;
  }
  lock.unlock();
  CloseFiles();
}

void PrefsSyncer::CloseFiles() {
  if (logFd_ >= 0) close(logFd_);
  if (db_) sqlite3_close_v2(db_);
  logFd_ = -1;
  db_ = nullptr;
}

}  // namespace engine
