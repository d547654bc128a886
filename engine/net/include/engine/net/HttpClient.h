// HttpClient: the run's web request facility. The host adds it to the engine
// as a system; every frame's BeginFrame polls it once, so requests move on
// the main thread and routines waiting on them resume in the same frame.
// WebRequest::Get finds it through the running engine. Destroying it ends
// every request still running as WebError::Cancelled.
//
// The build chooses what carries the requests (src/HttpBackend.h): on the
// desktop libcurl's multi interface - loaded into the process by the first
// request, not before (a run that fetches nothing never maps it or its TLS
// libraries); when it cannot be loaded, every request ends at once as
// WebError::Transfer with the loader's reason as its text. In the web build,
// the browser's fetch, under the same limits (see WebRequest.h).
#pragma once

#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/net/WebRequest.h"

namespace engine {

class HttpBackend;
struct Transfer;

class HttpClient : public EngineSystem {
 public:
  HttpClient();
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The running engine's facility, which WebRequest::Get uses; nullptr when there is none.
  static HttpClient* Current();

  // Starts a GET of `url`; the returned object owns the request.
  std::unique_ptr<WebRequest> Get(const std::string& url, const WebRequestOptions& options = {});
  // Moves every transfer on and ends the finished ones; cheap when idle.
  void Poll();
  // Requests started and not yet ended.
  size_t activeCount() const;

  void BeginFrame() override { Poll(); }

 private:
  friend class WebRequest;
  // Stops running `transfer` without ending it (its owner ends it).
  void Drop(Transfer& transfer);

  std::unique_ptr<HttpBackend> backend_;
};

}  // namespace engine
