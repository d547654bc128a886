// CurlBackend: the desktop's web requests, on libcurl's multi interface,
// polled once a frame. libcurl is loaded by the first request (CurlLibrary).
#ifndef __EMSCRIPTEN__

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AppIdentity.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "CurlLibrary.h"
#include "HttpBackend.h"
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

class CurlBackend final : public HttpBackend {
 public:
  ~CurlBackend() override {
    for (Transfer* t : Running()) Drop(*t);
    if (multi_) {
      curl_->multiCleanup(multi_);
      curl_->globalCleanup();
    }
  }

  bool Start(Transfer& t) override {
    std::string why;
    if (!Open(why)) {
      t.End(WebError::Transfer, why);
      return false;
    }
    const CurlLibrary& curl = *curl_;
    CURL* easy = curl.easyInit();
    if (!easy) {
      t.End(WebError::Transfer, "cannot make a request handle");
      return false;
    }
    auto entry = std::make_unique<Request>();
    entry->transfer = &t;
    const std::string& url = t.url;
    bool ok = curl.easySetopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK;
    // Only the web: no file://, no other protocol an address could name, also after a redirect.
    ok = ok && curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    if (!ok) {
      curl.easyCleanup(easy);
      t.End(WebError::InvalidAddress, "\"" + url + "\" is not an http or https address");
      return false;
    }
    const WebRequestOptions& options = t.options;
    curl.easySetopt(easy, CURLOPT_HTTPGET, 1L);
    curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, Millis(options.timeoutSeconds));
    curl.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(options.connectTimeoutSeconds));
    curl.easySetopt(easy, CURLOPT_FOLLOWLOCATION, options.maxRedirects > 0 ? 1L : 0L);
    curl.easySetopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
    curl.easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl.easySetopt(easy, CURLOPT_WRITEDATA, &t);
    curl.easySetopt(easy, CURLOPT_ERRORBUFFER, entry->errorBuffer);
    if (const AppIdentity* identity = EngineContext::PeekCurrent<AppIdentity>(); identity && !identity->userAgent.empty()) {
      curl.easySetopt(easy, CURLOPT_USERAGENT, identity->userAgent.c_str());
    }
    if (curl.multiAddHandle(multi_, easy) != CURLM_OK) {
      curl.easyCleanup(easy);
      t.End(WebError::Transfer, "cannot start the request");
      return false;
    }
    byTransfer_[&t] = easy;
    active_[easy] = std::move(entry);
    return true;
  }

  void Poll() override {
    if (active_.empty()) return;
    int running = 0;
    CURLMcode code = curl_->multiPerform(multi_, &running);
    if (code != CURLM_OK) Log::Error(std::string("Web requests could not move on: ") + curl_->multiStrerror(code));
    int left = 0;
    while (CURLMsg* message = curl_->multiInfoRead(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto found = active_.find(message->easy_handle);
      if (found != active_.end()) Finish(found->first, *found->second, message->data.result);
    }
  }

  void Drop(Transfer& t) override {
    auto found = byTransfer_.find(&t);
    if (found == byTransfer_.end()) return;
    CURL* easy = found->second;
    curl_->multiRemoveHandle(multi_, easy);
    curl_->easyCleanup(easy);
    byTransfer_.erase(found);
    active_.erase(easy);
  }

  std::vector<Transfer*> Running() const override {
    std::vector<Transfer*> running;
    for (const auto& [easy, entry] : active_) running.push_back(entry->transfer);
    return running;
  }

 private:
  struct Request {
    Transfer* transfer = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
  };

  // Loads libcurl and makes the multi handle on the first request; false with `why` when it cannot.
  bool Open(std::string& why) {
    if (multi_) return true;
    const CurlLibrary* curl = CurlLibrary::Load(why);
    if (!curl) return false;
    // libcurl counts its global initialisations; each started backend holds one.
    if (curl->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      why = "cannot start libcurl";
      return false;
    }
    multi_ = curl->multiInit();
    if (!multi_) {
      curl->globalCleanup();
      why = "cannot start libcurl's multi interface";
      return false;
    }
    curl_ = curl;
    return true;
  }

  // Ends the transfer of `easy` with libcurl's result code and forgets it.
  void Finish(CURL* easy, Request& entry, CURLcode code) {
    Transfer& t = *entry.transfer;
    curl_->easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &t.response.statusCode);
    WebError error = Classify(code, t);
    std::string text;
    if (error == WebError::HttpStatus) {
      text = "HTTP " + std::to_string(t.response.statusCode);
    } else if (error == WebError::BodyTooLarge) {
      text = "the body is larger than " + std::to_string(t.options.maxBodyBytes) + " bytes";
    } else if (error != WebError::None) {
      text = entry.errorBuffer[0] ? entry.errorBuffer : curl_->easyStrerror(code);
    }
    // A refused body is not handed on in part.
    if (error == WebError::BodyTooLarge) t.response.body.clear();
    t.client = nullptr;
    Drop(t);
    t.End(error, std::move(text));
  }

  const CurlLibrary* curl_ = nullptr;  // set by Open
  CURLM* multi_ = nullptr;             // libcurl's multi handle, once open
  std::map<CURL*, std::unique_ptr<Request>> active_;
  std::map<Transfer*, CURL*> byTransfer_;
};

}  // namespace

std::unique_ptr<HttpBackend> MakeHttpBackend() { return std::make_unique<CurlBackend>(); }

}  // namespace engine

#endif  // __EMSCRIPTEN__
