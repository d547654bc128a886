#include "CurlLibrary.h"

#include <dlfcn.h>

#include "engine/core/LoadedOnce.h"

namespace engine {
namespace {

#ifndef ENGINE_CURL_LIBRARY
#define ENGINE_CURL_LIBRARY "libcurl.so.4"
#endif

LoadedOnce<CurlLibrary>& State() {
  static LoadedOnce<CurlLibrary> state;
  return state;
}

template <typename Function>
bool Bind(void* library, const char* symbol, Function& slot, std::string& why) {
  slot = reinterpret_cast<Function>(dlsym(library, symbol));
  if (!slot && why.empty()) why = std::string("the web library " ENGINE_CURL_LIBRARY " has no ") + symbol;
  return slot != nullptr;
}

bool LoadInto(CurlLibrary& a, std::string& w) {
  void* library = dlopen(ENGINE_CURL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* reason = dlerror();
    w = std::string("cannot load the web library " ENGINE_CURL_LIBRARY ": ") + (reason ? reason : "unknown reason");
    return false;
  }
  bool ok = Bind(library, "curl_global_init", a.globalInit, w);
  ok = Bind(library, "curl_global_cleanup", a.globalCleanup, w) && ok;
  ok = Bind(library, "curl_easy_init", a.easyInit, w) && ok;
  ok = Bind(library, "curl_easy_cleanup", a.easyCleanup, w) && ok;
  ok = Bind(library, "curl_easy_setopt", a.easySetopt, w) && ok;
  ok = Bind(library, "curl_easy_getinfo", a.easyGetinfo, w) && ok;
  ok = Bind(library, "curl_easy_strerror", a.easyStrerror, w) && ok;
  ok = Bind(library, "curl_multi_init", a.multiInit, w) && ok;
  ok = Bind(library, "curl_multi_cleanup", a.multiCleanup, w) && ok;
  ok = Bind(library, "curl_multi_add_handle", a.multiAddHandle, w) && ok;
  ok = Bind(library, "curl_multi_remove_handle", a.multiRemoveHandle, w) && ok;
  ok = Bind(library, "curl_multi_perform", a.multiPerform, w) && ok;
  ok = Bind(library, "curl_multi_info_read", a.multiInfoRead, w) && ok;
  ok = Bind(library, "curl_multi_strerror", a.multiStrerror, w) && ok;
  // A library too old for what the header promises is as good as none (kept mapped: cheap, and rare).
  return ok;
}

}  // namespace

const CurlLibrary* CurlLibrary::Load(std::string& why) { return State().Get(LoadInto, why); }

}  // namespace engine
