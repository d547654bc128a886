/*
 * The owner's side of a request: it reads results from the shared Transfer and ends it early on
 * Cancel or destruction. The Transfer is filled in by HttpClient, or here when no client exists.
 */
#include "engine/net/WebRequest.h"

#include "engine/net/HttpClient.h"
#include "Transfer.h"

namespace engine {

WebRequest::WebRequest(std::shared_ptr<Transfer> transfer) : transfer_(std::move(transfer)) {}

WebRequest::~WebRequest() { Cancel(); }

std::unique_ptr<WebRequest> WebRequest::Get(const std::string& url, const WebRequestOptions& options) {
  if (HttpClient* client = HttpClient::Current()) return client->Get(url, options);
  auto transfer = std::make_shared<Transfer>();
  transfer->url = url;
  transfer->options = options;
  transfer->End(WebError::Transfer, "no web request facility in this run");
  return std::unique_ptr<WebRequest>(new WebRequest(std::move(transfer)));
}

const std::string& WebRequest::url() const { return transfer_->url; }
bool WebRequest::done() const { return transfer_->done; }
const WebResponse& WebRequest::response() const { return transfer_->response; }

// Drop comes first so libcurl stops using the Transfer's buffers before it is marked done.
void WebRequest::Cancel() {
  if (transfer_->done) return;
  if (transfer_->client) transfer_->client->Drop(*transfer_);
  transfer_->End(WebError::Cancelled, "cancelled");
}

detail::WaitAwaiter WebRequest::Completion() const {
  // A weak pointer, captured instead of `this`, lets a waiting routine outlive the request without
  // keeping its Transfer alive.
  std::weak_ptr<Transfer> watched = transfer_;
  return WaitUntil([watched] {
    std::shared_ptr<Transfer> t = watched.lock();
    return !t || t->done;
  });
}

}  // namespace engine
