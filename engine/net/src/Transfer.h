// Transfer: the state of one request, shared by its WebRequest (the owner)
// and the completion awaiter (which only watches it); the build's backend
// knows the running ones.
#pragma once

#include <string>

#include "engine/net/WebRequest.h"

namespace engine {

struct Transfer {
  std::string url;
  WebRequestOptions options;
  WebResponse response;
  HttpClient* client = nullptr;  // set while running
  bool done = false;
  bool overCap = false;          // a body past the cap was refused

  void End(WebError error, std::string text) {
    response.error = error;
    response.errorText = std::move(text);
    done = true;
  }
};

}  // namespace engine
