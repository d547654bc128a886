// HttpBackend: what moves a build's web requests - libcurl's multi interface
// on the desktop (CurlBackend), the browser's fetch in the web build
// (FetchBackend). The build compiles one of them; HttpClient knows only this.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

struct Transfer;

class HttpBackend {
 public:
  virtual ~HttpBackend() = default;
  // Starts `transfer` (url and options set): true when it runs; false once
  // it has ended (Transfer::End) because it could not start.
  virtual bool Start(Transfer& transfer) = 0;
  // Moves the running transfers on (once a frame). A transfer that ends, here
  // or whenever the backend learns of it, is forgotten as it ends, its
  // `client` cleared.
  virtual void Poll() = 0;
  // Forgets a running `transfer` without ending it (cancel, shutdown).
  virtual void Drop(Transfer& transfer) = 0;
  // The transfers running now.
  virtual std::vector<Transfer*> Running() const = 0;
};

// The build's backend.
std::unique_ptr<HttpBackend> MakeHttpBackend();

}  // namespace engine
