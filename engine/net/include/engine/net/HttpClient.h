// HttpClient: the run's web request facility, over libcurl's multi interface.
// The host adds it to the engine as a system; every frame's BeginFrame polls
// it once (curl_multi_perform and the finished transfers), so requests move
// on the main thread and routines waiting on them resume in the same frame.
// WebRequest::Get finds it through the running engine. Destroying it ends
// every request still running as WebError::Cancelled.
//
// libcurl is loaded into the process by the first request, not before (a
// run that fetches nothing never maps it or its TLS libraries). When it
// cannot be loaded, every request ends at once as WebError::Transfer with
// the loader's reason as its text.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/net/WebRequest.h"

namespace engine {

struct CurlLibrary;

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
  size_t activeCount() const { return active_.size(); }

  void BeginFrame() override { Poll(); }

 private:
  friend class WebRequest;
  // Loads libcurl and makes the multi handle on the first request; false with `why` when it cannot.
  bool Start(std::string& why);
  // Ends `transfer` with libcurl's result code and forgets it.
  void Finish(Transfer& transfer, int code);
  // Frees `transfer`'s handle without a result (cancel, release).
  void Drop(Transfer& transfer);

  const CurlLibrary* curl_ = nullptr;  // set by Start
  void* multi_ = nullptr;              // libcurl's multi handle, once started
  std::map<void*, Transfer*> active_;  // by easy handle
};

}  // namespace engine
