#include "engine/net/HttpClient.h"

#include <vector>

#include "engine/core/Engine.h"
#include "HttpBackend.h"
#include "Transfer.h"

namespace engine {

HttpClient::HttpClient() : backend_(MakeHttpBackend()) {}

HttpClient::~HttpClient() {
  for (Transfer* t : backend_->Running()) {
    Drop(*t);
    t->End(WebError::Cancelled, "the web request facility was shut down");
  }
}

HttpClient* HttpClient::Current() { return Engine::CurrentSystem<HttpClient>(); }

std::unique_ptr<WebRequest> HttpClient::Get(const std::string& url, const WebRequestOptions& options) {
  auto transfer = std::make_shared<Transfer>();
  transfer->url = url;
  transfer->options = options;
  std::unique_ptr<WebRequest> request(new WebRequest(transfer));
  if (backend_->Start(*transfer)) transfer->client = this;
  return request;
}

void HttpClient::Poll() { backend_->Poll(); }

size_t HttpClient::activeCount() const { return backend_->Running().size(); }

void HttpClient::Drop(Transfer& t) {
  backend_->Drop(t);
  t.client = nullptr;
}

}  // namespace engine
