#include "CurlLibrary.h"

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

constexpr const char* kWhat = "the web library " ENGINE_CURL_LIBRARY;

template <typename Function>
bool Bind(void* library, const char* symbol, Function& slot, std::string& why) {
  return BindEntryPoint(library, kWhat, symbol, slot, why);
}

bool LoadInto(CurlLibrary& a, std::string& w) {
  void* library = OpenLibrary(ENGINE_CURL_LIBRARY, kWhat, RTLD_NOW, w);
  if (!library) return false;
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
