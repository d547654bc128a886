#include "PrefsSyncer.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

PrefsSyncer::PrefsSyncer(std::string path) : path_(std::move(path)) { thread_ = std::thread([this] { Run(); }); }

PrefsSyncer::~PrefsSyncer() { Stop(true); }

void PrefsSyncer::Abandon() { Stop(false); }

void PrefsSyncer::Stop(bool lastCheckpoint) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    lastCheckpoint_ = lastCheckpoint;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void PrefsSyncer::Poke() {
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

void PrefsSyncer::Run() {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  std::string openFailure;
  if (rc == SQLITE_OK) {
    // The store's own connection folds the log in when it closes; this one never does it unasked.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Checkpoints on a connection in NORMAL mode sync the log before copying it and the file after.
    rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) openFailure = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);

  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return poked_ || stopping_; });
    if (stopping_ && (!poked_ || !lastCheckpoint_)) break;
    if (!stopping_) wake_.wait_for(lock, kGather, [&] { return stopping_; });
    if (stopping_ && !lastCheckpoint_) break;
    poked_ = false;
    lock.unlock();
    std::string failure = openFailure;
    if (failure.empty()) {
      rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      if (rc != SQLITE_OK && rc != SQLITE_BUSY) failure = sqlite3_errmsg(db);
    }
    lock.lock();
    if (rc == SQLITE_BUSY) {
      // Another checkpoint holds the log (a second copy of the game): try again shortly.
      poked_ = true;
      continue;
    }
    if (!failure.empty()) {
      failure_ = failure;
    } else {
      syncs_.fetch_add(1);
    }
  }
  lock.unlock();
  sqlite3_close_v2(db);
}

}  // namespace engine
