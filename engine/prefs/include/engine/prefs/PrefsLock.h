// PrefsLock: one running copy of the program per preference file.
//
// Contract: Take holds "<path>.lock" with an exclusive advisory lock
// (flock) for as long as the PrefsLock lives. The operating system drops the
// lock when the process ends in any way, SIGKILL and crashes included, so a
// lock file left behind never keeps a later launch out: only a live process
// holding it does. The descriptor is closed on exec, so a program the game
// starts (a browser opening an address) never inherits the lock. A second
// Take on the same file, from this process or another, answers HeldElsewhere.
// When the lock file cannot be made at all (a read-only folder), Take answers
// Unavailable: the caller goes on without the guard, since a file in such a
// folder cannot be written by either copy. In the web build the page holds
// the saves with a Web Lock instead (BrowserSaves), one tab of a site at a time.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

class PrefsLock {
 public:
  enum class Outcome { Held, HeldElsewhere, Unavailable };
  struct Result {
    std::unique_ptr<PrefsLock> lock;  // set when Held
    Outcome outcome = Outcome::Unavailable;
    std::string error;  // why Unavailable, e.g. "Permission denied"; empty when the folder is missing
  };

  // Tries once, without waiting, to hold the preference file at `prefsPath`.
  static Result Take(const std::string& prefsPath);
  // The lock file beside the preference file at `prefsPath`.
  static std::string LockPath(const std::string& prefsPath);

  // Lets the file go (the lock file itself stays, harmless).
  ~PrefsLock();
  PrefsLock(const PrefsLock&) = delete;
  PrefsLock& operator=(const PrefsLock&) = delete;

 private:
  explicit PrefsLock(int fd) : fd_(fd) {}
  int fd_;
};

// Thrown by a start-up that finds its preference file held by another running
// copy; what() names the file.
class PrefsInUse : public std::runtime_error {
 public:
  explicit PrefsInUse(std::string path);
  // The preference file the other copy holds.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace engine
