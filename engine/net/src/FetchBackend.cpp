// FetchBackend: the web build's requests, through the browser (emscripten's
// fetch API, linked with -sFETCH). The browser moves them and calls back
// between frames; the frame's poll only ends what ran past its time. The
// limits are the desktop's: the whole-request time limit (the browser's own
// request timeout, and the poll as a backstop), the body cap (checked as the
// body arrives: a body past it is aborted there, never copied in), http and
// https addresses only. The browser follows redirects itself (its own limit)
// and sends its own User-Agent; a cross-origin address answers only with
// CORS headers, else the request fails as Connect.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HttpBackend.h"
#include "Transfer.h"

namespace engine {
namespace {

// Stops the browser's request of fetch `id` at once. Emscripten's own close
// only forgets it, and its handlers would then write into the freed fetch:
// abort() runs them now (synchronously), while the fetch still exists.
EM_JS(void, AbortBrowserRequest, (unsigned id), {
  var xhr = Fetch.xhrs[id - 1];
  if (xhr) xhr.abort();
});

// 1 when the browser reads `address` as an absolute http or https URL.
EM_JS(int, IsWebAddress, (const char* address), {
  try {
    var url = new URL(UTF8ToString(address));
    return url.protocol === 'http:' || url.protocol === 'https:' ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

using Clock = std::chrono::steady_clock;

class FetchBackend final : public HttpBackend {
 public:
  ~FetchBackend() override {
    for (Transfer* t : Running()) Drop(*t);
  }

  bool Start(Transfer& t) override {
    if (!IsWebAddress(t.url.c_str())) {
      t.End(WebError::InvalidAddress, "\"" + t.url + "\" is not an http or https address");
      return false;
    }
    auto entry = std::make_unique<Request>();
    entry->backend = this;
    entry->transfer = &t;
    entry->deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(t.options.timeoutSeconds));
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(t.options.timeoutSeconds <= 0 ? 1 : t.options.timeoutSeconds * 1000.0);
    attr.userData = entry.get();
    attr.onsuccess = Ended;
    attr.onerror = Ended;
    attr.onprogress = Progress;
    Request& request = *entry;
    entries_[&t] = std::move(entry);
    // The handlers may run inside this call (a request the browser refuses at once).
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, t.url.c_str());
    if (entries_.count(&t)) request.fetch = fetch;
    if (!fetch && entries_.count(&t)) {
      entries_.erase(&t);
      t.End(WebError::Transfer, "the browser could not start the request");
    }
    return !t.done;
  }

  void Poll() override {
    const Clock::time_point now = Clock::now();
    for (Transfer* t : Running()) {
      if (now >= entries_.at(t)->deadline + std::chrono::seconds(1)) {
        End(*entries_.at(t), WebError::Timeout, "no reply within " + Seconds(t->options.timeoutSeconds) + " s");
      }
    }
  }

  void Drop(Transfer& t) override {
    auto found = entries_.find(&t);
    if (found == entries_.end()) return;
    std::unique_ptr<Request> entry = std::move(found->second);
    entries_.erase(found);
    Close(*entry);
  }

  std::vector<Transfer*> Running() const override {
    std::vector<Transfer*> running;
    for (const auto& [transfer, entry] : entries_) running.push_back(transfer);
    return running;
  }

 private:
  struct Request {
    FetchBackend* backend = nullptr;
    Transfer* transfer = nullptr;
    emscripten_fetch_t* fetch = nullptr;  // nullptr until emscripten_fetch returned
    Clock::time_point deadline;
    bool closing = false;
  };

  static std::string Seconds(double seconds) {
    std::string text = std::to_string(seconds);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
  }

  // Aborts the browser's request if it still runs, then frees the fetch.
  static void Close(Request& entry) {
    entry.closing = true;  // the handlers that abort and close run are not news
    if (emscripten_fetch_t* fetch = entry.fetch) {
      if (fetch->readyState != 4) AbortBrowserRequest(fetch->id);
      emscripten_fetch_close(fetch);
    }
  }

  // Ends the request with `error`, forgets it and lets go of the browser's request.
  void End(Request& entry, WebError error, std::string text) {
    Transfer& t = *entry.transfer;
    auto found = entries_.find(&t);
    if (found == entries_.end()) return;
    std::unique_ptr<Request> owned = std::move(found->second);
    entries_.erase(found);
    t.client = nullptr;
    if (error == WebError::BodyTooLarge) t.response.body.clear();
    t.End(error, std::move(text));
    Close(*owned);
  }

  std::string TooLarge(const Transfer& t) const {
    return "the body is larger than " + std::to_string(t.options.maxBodyBytes) + " bytes";
  }

  static void Progress(emscripten_fetch_t* fetch) {
    auto* entry = static_cast<Request*>(fetch->userData);
    if (entry->closing) return;
    if (!entry->fetch) entry->fetch = fetch;
    const Transfer& t = *entry->transfer;
    if (fetch->totalBytes > t.options.maxBodyBytes || fetch->dataOffset + fetch->numBytes > t.options.maxBodyBytes) {
      entry->transfer->overCap = true;
      entry->backend->End(*entry, WebError::BodyTooLarge, entry->backend->TooLarge(t));
    }
  }

  // The browser's answer: a reply (any status) or a failure.
  static void Ended(emscripten_fetch_t* fetch) {
    auto* entry = static_cast<Request*>(fetch->userData);
    if (entry->closing) return;
    if (!entry->fetch) entry->fetch = fetch;
    FetchBackend& backend = *entry->backend;
    Transfer& t = *entry->transfer;
    const unsigned status = fetch->status;
    if (fetch->readyState == 4 && status > 0 && status != 0xffff) {
      t.response.statusCode = static_cast<long>(status);
      if (fetch->numBytes > t.options.maxBodyBytes) {
        t.overCap = true;
        backend.End(*entry, WebError::BodyTooLarge, backend.TooLarge(t));
        return;
      }
      t.response.body.assign(fetch->data ? fetch->data : "", static_cast<size_t>(fetch->numBytes));
      if (status >= 400) {
        backend.End(*entry, WebError::HttpStatus, "HTTP " + std::to_string(status));
      } else {
        backend.End(*entry, WebError::None, "");
      }
      return;
    }
    if (Clock::now() >= entry->deadline) {
      backend.End(*entry, WebError::Timeout, "no reply within " + Seconds(t.options.timeoutSeconds) + " s");
      return;
    }
    // The browser tells no more than that it failed: unreachable, refused, or
    // a cross-origin reply without the headers that allow it.
    backend.End(*entry, WebError::Connect, std::string("the browser could not fetch it") +
                                               (fetch->statusText[0] ? std::string(" (") + fetch->statusText + ")" : ""));
  }

  std::map<Transfer*, std::unique_ptr<Request>> entries_;
};

}  // namespace

std::unique_ptr<HttpBackend> MakeHttpBackend() { return std::make_unique<FetchBackend>(); }

}  // namespace engine

#endif  // __EMSCRIPTEN__
