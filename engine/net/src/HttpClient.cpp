#include "engine/net/HttpClient.h"

#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "Transfer.h"

namespace engine {
namespace {

long Millis(double seconds) { return seconds <= 0 ? 1 : static_cast<long>(seconds * 1000.0 + 0.5); }

// Keeps the body up to the cap; returning less than offered makes curl fail the transfer.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (t.response.body.size() + bytes > t.options.maxBodyBytes) {
    t.overCap = true;
    return 0;
  }
  t.response.body.append(data, bytes);
  return bytes;
}

WebError Classify(CURLcode code, const Transfer& t) {
  switch (code) {
    case CURLE_OK: return t.response.statusCode >= 400 ? WebError::HttpStatus : WebError::None;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return WebError::InvalidAddress;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return WebError::Resolve;
    case CURLE_COULDNT_CONNECT: return WebError::Connect;
    case CURLE_OPERATION_TIMEDOUT: return WebError::Timeout;
    case CURLE_FILESIZE_EXCEEDED: return WebError::BodyTooLarge;
    case CURLE_WRITE_ERROR: return t.overCap ? WebError::BodyTooLarge : WebError::Transfer;
    case CURLE_TOO_MANY_REDIRECTS: return WebError::TooManyRedirects;
    default: return WebError::Transfer;
  }
}

}  // namespace

HttpClient::HttpClient() {
  // libcurl counts its global initialisations; each client holds one.
  if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("Cannot start libcurl");
  multi_ = curl_multi_init();
  if (!multi_) {
    curl_global_cleanup();
    throw std::runtime_error("Cannot start libcurl's multi interface");
  }
}

HttpClient::~HttpClient() {
  std::vector<Transfer*> running;
  for (auto& [easy, transfer] : active_) running.push_back(transfer);
  for (Transfer* t : running) {
    Drop(*t);
    t->End(WebError::Cancelled, "the web request facility was shut down");
  }
  curl_multi_cleanup(multi_);
  curl_global_cleanup();
}

HttpClient* HttpClient::Current() { return Engine::CurrentSystem<HttpClient>(); }

std::unique_ptr<WebRequest> HttpClient::Get(const std::string& url, const WebRequestOptions& options) {
  auto transfer = std::make_shared<Transfer>();
  transfer->url = url;
  transfer->options = options;
  std::unique_ptr<WebRequest> request(new WebRequest(transfer));
  Transfer& t = *transfer;

  CURL* easy = curl_easy_init();
  if (!easy) {
    t.End(WebError::Transfer, "cannot make a request handle");
    return request;
  }
  bool ok = curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK;
  // Only the web: no file://, no other protocol an address could name, also after a redirect.
  ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
  if (!ok) {
    curl_easy_cleanup(easy);
    t.End(WebError::InvalidAddress, "\"" + url + "\" is not an http or https address");
    return request;
  }
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Millis(options.timeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(options.connectTimeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, options.maxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Glidepuck");
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
  if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    t.End(WebError::Transfer, "cannot start the request");
    return request;
  }
  t.easy = easy;
  t.client = this;
  active_[easy] = &t;
  return request;
}

void HttpClient::Poll() {
  if (active_.empty()) return;
  int running = 0;
  CURLMcode code = curl_multi_perform(multi_, &running);
  if (code != CURLM_OK) Log::Error(std::string("Web requests could not move on: ") + curl_multi_strerror(code));
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto found = active_.find(message->easy_handle);
    if (found != active_.end()) Finish(*found->second, message->data.result);
  }
}

void HttpClient::Finish(Transfer& t, CURLcode code) {
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.response.statusCode);
  WebError error = Classify(code, t);
  std::string text;
  if (error == WebError::HttpStatus) {
    text = "HTTP " + std::to_string(t.response.statusCode);
  } else if (error == WebError::BodyTooLarge) {
    text = "the body is larger than " + std::to_string(t.options.maxBodyBytes) + " bytes";
  } else if (error != WebError::None) {
    text = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
  }
  // A refused body is not handed on in part.
  if (error == WebError::BodyTooLarge) t.response.body.clear();
  Drop(t);
  t.End(error, std::move(text));
}

void HttpClient::Drop(Transfer& t) {
  if (!t.easy) return;
  curl_multi_remove_handle(multi_, t.easy);
  curl_easy_cleanup(t.easy);
  active_.erase(t.easy);
  t.easy = nullptr;
  t.client = nullptr;
}

}  // namespace engine
