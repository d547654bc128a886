// LoadedOnce: the table of a library's entry points that the program loads
// on first need instead of linking it, kept for the rest of the process with
// the result of that one try: a library that could not be loaded is not
// tried again, and every later caller is told the same reason.
#pragma once

#include <dlfcn.h>

#include <string>

namespace engine {

template <typename Api>
class LoadedOnce {
 public:
  // The table; on the first call `load(api, why)` fills it, true when every
  // entry point was found. nullptr with `why` when it could not be loaded.
  template <typename Load>
  const Api* Get(Load&& load, std::string& why) {
    if (!tried_) {
      tried_ = true;
      ok_ = load(api_, why_);
    }
    if (!ok_) {
      why = why_;
      return nullptr;
    }
    return &api_;
  }
  // The table once loaded, else nullptr; never loads it.
  const Api* IfLoaded() const { return ok_ ? &api_ : nullptr; }

 private:
  Api api_;
  bool tried_ = false;
  bool ok_ = false;
  std::string why_;
};

// Opens the library file `file` (`what` names it in messages, e.g. "the web
// library libcurl.so.4"); nullptr with `why` when it cannot be loaded.
inline void* OpenLibrary(const char* file, const char* what, int flags, std::string& why) {
  void* library = dlopen(file, flags | RTLD_LOCAL);
  if (!library) {
    const char* reason = dlerror();
    why = std::string("cannot load ") + what + ": " + (reason ? reason : "unknown reason");
  }
  return library;
}

// Points `slot` at the entry point `symbol` of `library`; false, with the
// first missing one named in `why`, when it has none.
template <typename Function>
bool BindEntryPoint(void* library, const char* what, const char* symbol, Function& slot, std::string& why) {
  slot = reinterpret_cast<Function>(dlsym(library, symbol));
  if (!slot && why.empty()) why = std::string(what) + " has no " + symbol;
  return slot != nullptr;
}

}  // namespace engine
