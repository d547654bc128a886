// WebError: why a web request did not deliver a usable reply.
#pragma once

namespace engine {

enum class WebError {
  None,              // a reply with a status below 400 arrived in full
  InvalidAddress,    // the address is malformed or not http/https
  Resolve,           // the host name could not be resolved
  Connect,           // nobody accepted the connection (refused, unreachable)
  Timeout,           // the connect or the whole request ran past its limit
  BodyTooLarge,      // the body is larger than the request's cap
  TooManyRedirects,  // more redirects than the request allows
  HttpStatus,        // the server answered with a status of 400 or more
  Cancelled,         // the owner cancelled or released the request first
  Transfer,          // any other failure on the way (reset connection, bad reply, ...)
};

// The enumerator's name, e.g. "Timeout".
const char* ToString(WebError error);

}  // namespace engine
