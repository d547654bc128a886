// Transfer: the state of one request, shared by its WebRequest (the owner)
// and the completion awaiter (which only watches it); the facility knows the
// running ones by their curl handle.
#pragma once

#include <curl/curl.h>

#include <string>

#include "engine/net/WebRequest.h"

namespace engine {

struct Transfer {
  std::string url;
  WebRequestOptions options;
  WebResponse response;
  HttpClient* client = nullptr;  // set while running
  CURL* easy = nullptr;          // set while running
  bool done = false;
  bool overCap = false;          // the write callback refused a body past the cap
  char errorBuffer[CURL_ERROR_SIZE] = {};

  void End(WebError error, std::string text) {
    response.error = error;
    response.errorText = std::move(text);
    done = true;
  }
};

}  // namespace engine
