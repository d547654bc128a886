// CurlLibrary: libcurl, loaded into the process the first time a web request
// is made rather than linked into the program. libcurl brings OpenSSL, GnuTLS,
// Kerberos, LDAP and more with it (about 8 MB resident once its TLS has
// started); a run that never fetches anything — the usual one: the online
// clock is off by default — never maps any of it. Once loaded it stays loaded
// for the rest of the process (TLS libraries are not safe to unload), so the
// table of entry points is the process's, like libcurl's own global state.
// Only the declarations of <curl/curl.h> are used at build time; every call
// goes through this table.
#pragma once

#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlLibrary {
  CURLcode (*globalInit)(long flags) = nullptr;
  void (*globalCleanup)() = nullptr;
  CURL* (*easyInit)() = nullptr;
  void (*easyCleanup)(CURL*) = nullptr;
  CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  const char* (*easyStrerror)(CURLcode) = nullptr;
  CURLM* (*multiInit)() = nullptr;
  CURLMcode (*multiCleanup)(CURLM*) = nullptr;
  CURLMcode (*multiAddHandle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multiRemoveHandle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multiPerform)(CURLM*, int*) = nullptr;
  CURLMsg* (*multiInfoRead)(CURLM*, int*) = nullptr;
  const char* (*multiStrerror)(CURLMcode) = nullptr;

  // The library, loaded on the first call; nullptr when it cannot be loaded,
  // with `why` naming the file and the loader's reason (the same each call).
  static const CurlLibrary* Load(std::string& why);
};

}  // namespace engine
