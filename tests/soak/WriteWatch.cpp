/*
 * Counts modification events by watching the whole folder and filtering on file names. The
 * constructor opens the inotify descriptor, Poll drains it into a running total and the destructor
 * closes it.
 */
#include "WriteWatch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace Quillon::Glidepuck::Soak {

WriteWatch::WriteWatch(const std::string& folder, const std::string& fileName) : fileName_(fileName) {
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) throw std::runtime_error(std::string("inotify: ") + std::strerror(errno));
  if (inotify_add_watch(fd_, folder.c_str(), IN_MODIFY) < 0) {
    // Taken before close, which may change errno.
    const std::string error = std::strerror(errno);
    ::close(fd_);
    throw std::runtime_error("inotify cannot watch " + folder + ": " + error);
  }
}

WriteWatch::~WriteWatch() {
  if (fd_ >= 0) ::close(fd_);
}

int WriteWatch::Poll(std::chrono::microseconds wait) {
  pollfd ready{fd_, POLLIN, 0};
  // Rounds up to whole milliseconds so a short wait doesn't become none: 1 microsecond gives 1,
  // 1001 give 2.
  const int timeoutMs = static_cast<int>(std::max<int64_t>(0, (wait.count() + 999) / 1000));
  if (::poll(&ready, 1, timeoutMs) <= 0) return writes_;
  alignas(inotify_event) char buffer[16384];
  // The descriptor doesn't block, so read fails once the queue is empty and ends the loop.
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0) {
        const std::string name = event->name;
        if (name == fileName_ || name == fileName_ + "-wal" || name == fileName_ + "-journal") ++writes_;
      }
      // Records vary in size; len covers the padded name after the header.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return writes_;
}

}  // namespace Quillon::Glidepuck::Soak
