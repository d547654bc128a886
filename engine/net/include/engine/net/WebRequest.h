// WebRequest: one HTTP GET, run by the HttpClient facility of the run.
//
// Contract:
// - Bounded: every request has a total time limit (5 s by default), a connect
//   limit, a cap on the body (64 KiB by default; a larger body is the error
//   BodyTooLarge and is not kept) and a limit on redirects. Only http and
//   https addresses are fetched, also after a redirect.
// - Polled: the transfer advances when the facility polls (once per frame
//   from the main loop); there are no threads of our own. A routine waits for
//   it with `co_await request->Completion();`.
// - Owned: the WebRequest object is the request. Destroying it (its owner
//   going away, or the routine holding it being stopped) cancels the transfer
//   and frees everything it held. Cancel() does the same and keeps the result
//   readable as WebError::Cancelled.
// - Ends once: done() turns true exactly once, with the status code (0 when no
//   reply came), the body and a named error (WebError::None for a good reply).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/net/WebError.h"

namespace engine {

class HttpClient;
struct Transfer;

struct WebRequestOptions {
  // Seconds of real time for the whole request, connect included.
  double timeoutSeconds = 5.0;
  // Seconds of real time to get a connection.
  double connectTimeoutSeconds = 3.0;
  // Largest body accepted, in bytes.
  size_t maxBodyBytes = 64 * 1024;
  // Redirects followed before the request fails; 0 follows none.
  int maxRedirects = 3;
};

struct WebResponse {
  WebError error = WebError::None;
  // What went wrong, for the log ("Connection refused", "HTTP 500", ...); empty on success.
  std::string errorText;
  // HTTP status of the last reply, e.g. 200; 0 when none arrived.
  long statusCode = 0;
  std::string body;
};

class WebRequest {
 public:
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Starts a GET of `url` on the running engine's facility (HttpClient::Current()).
  // With no facility the request ends at once with WebError::Transfer.
  static std::unique_ptr<WebRequest> Get(const std::string& url, const WebRequestOptions& options = {});

  const std::string& url() const;
  // The request has ended (reply, failure or cancel).
  bool done() const;
  // The result; meaningful once done().
  const WebResponse& response() const;
  // Ends the request now as WebError::Cancelled; no-op once done.
  void Cancel();
  // Awaitable for a routine: resumes in the routine phase after the request
  // has ended (or once this object is gone).
  detail::WaitAwaiter Completion() const;

 private:
  friend class HttpClient;
  explicit WebRequest(std::shared_ptr<Transfer> transfer);

  std::shared_ptr<Transfer> transfer_;
};

}  // namespace engine
