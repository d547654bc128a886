// LoadedOnce: the table of a library's entry points that the program loads
// on first need instead of linking it, kept for the rest of the process with
// the result of that one try: a library that could not be loaded is not
// tried again, and every later caller is told the same reason.
#pragma once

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

}  // namespace engine
