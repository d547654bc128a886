// AppIdentity: who the program is, passed in by the program at start (the
// Host takes it in its options) - the engine itself names no maker and no
// program. It names the user's data and cache folders, the window, the web
// requests and the application at the store.
#pragma once

#include <string>

namespace engine {

struct AppIdentity {
  // The maker: the first level of the user's folders, and the company at the store.
  std::string organisation{};
  // The program: the second level of the user's folders.
  std::string application{};
  // The application's identifier at the store (reverse domain).
  std::string applicationId{};
  // The window's title.
  std::string title{};
  // The program's version, as `--version` prints it.
  std::string version{};
  // The User-Agent of web requests; empty: the web library's own.
  std::string userAgent{};

  // The identity of the current run (what the Host was given); empty fields
  // until one is set. Throws std::logic_error outside a run.
  static AppIdentity& Current();
};

}  // namespace engine
