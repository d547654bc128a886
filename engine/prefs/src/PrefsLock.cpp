#include "engine/prefs/PrefsLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/prefs/BrowserSaves.h"

namespace engine {

std::string PrefsLock::LockPath(const std::string& prefsPath) { return prefsPath + ".lock"; }

PrefsLock::Result PrefsLock::Take(const std::string& prefsPath) {
  Result result;
#ifdef __EMSCRIPTEN__
  // In a browser the page holds the saves with a Web Lock (BrowserSaves.js)
  // before the program starts; a tab that found it held says so here.
  (void)prefsPath;
  if (BrowserSaves::HeldElsewhere()) {
    result.outcome = Outcome::HeldElsewhere;
  } else {
    result.lock.reset(new PrefsLock(-1));
    result.outcome = Outcome::Held;
  }
#else
  const std::string lockPath = LockPath(prefsPath);
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    // No folder at all: the store cannot open the file either and says so itself.
    if (errno != ENOENT && errno != ENOTDIR) result.error = std::strerror(errno);
    return result;
  }
  int rc;
  while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) {
      result.outcome = Outcome::HeldElsewhere;
    } else {
      result.error = std::strerror(why);  // e.g. a file system without locks
    }
    return result;
  }
  result.lock.reset(new PrefsLock(fd));
  result.outcome = Outcome::Held;
#endif
  return result;
}

PrefsLock::~PrefsLock() {
  if (fd_ >= 0) ::close(fd_);
}

PrefsInUse::PrefsInUse(std::string path)
    : std::runtime_error("the preference file \"" + path + "\" is in use by another running copy"),
      path_(std::move(path)) {}

}  // namespace engine
