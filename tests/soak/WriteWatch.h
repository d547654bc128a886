// WriteWatch: counts the writes a process makes to one file and its SQLite
// companions (`-wal`, `-journal`) in a folder, through inotify, so a kill can
// land right after a chosen write: inside a commit or between two commits
// that follow each other closely. Identical events not yet read are merged by
// the kernel, so the count is a lower bound; it only picks moments.
#pragma once

#include <chrono>
#include <string>

namespace Quillon::Glidepuck::Soak {

class WriteWatch {
 public:
  // Watches `folder` for writes to `fileName` (which need not exist yet).
  // Throws std::runtime_error when inotify refuses.
  WriteWatch(const std::string& folder, const std::string& fileName);
  WriteWatch(const WriteWatch&) = delete;
  WriteWatch& operator=(const WriteWatch&) = delete;
  ~WriteWatch();

  // Reads the events that arrived, waiting at most `wait`; returns the writes counted so far.
  int Poll(std::chrono::microseconds wait);
  int Writes() const { return writes_; }

 private:
  int fd_ = -1;
  std::string fileName_;
  int writes_ = 0;
};

}  // namespace Quillon::Glidepuck::Soak
