/*
 * Maps each WebError enumerator to its own spelling as a static string, which the caller must not
 * free.
 */
#include "engine/net/WebError.h"

namespace engine {

const char* ToString(WebError error) {
  switch (error) {
    case WebError::None: return "None";
    case WebError::InvalidAddress: return "InvalidAddress";
    case WebError::Resolve: return "Resolve";
    case WebError::Connect: return "Connect";
    case WebError::Timeout: return "Timeout";
    case WebError::BodyTooLarge: return "BodyTooLarge";
    case WebError::TooManyRedirects: return "TooManyRedirects";
    case WebError::HttpStatus: return "HttpStatus";
    case WebError::Cancelled: return "Cancelled";
    case WebError::Transfer: return "Transfer";
  }
  // Reached only by a value outside the enumerators; without a default case, compiler switch
  // warnings can reveal an unnamed one.
  return "Unknown";
}

}  // namespace engine
