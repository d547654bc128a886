#include "QuietAlsa.h"

#include <dlfcn.h>

namespace engine {
namespace {

void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

QuietAlsa::QuietAlsa() {
#ifdef __EMSCRIPTEN__
  // A page has no ALSA, and loading a native library would abort it.
  return;
#endif
  // The soname SDL loads, so this is the library instance it will use.
  library_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (library_ == nullptr) return;
  setHandler_ = reinterpret_cast<SetHandler>(dlsym(library_, "snd_lib_error_set_handler"));
  if (setHandler_ != nullptr) setHandler_(&DropAlsaMessage);
}

QuietAlsa::~QuietAlsa() {
  if (setHandler_ != nullptr) setHandler_(nullptr);
  if (library_ != nullptr) dlclose(library_);
}

}  // namespace engine
