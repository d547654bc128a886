#include "engine/core/TextExcerpt.h"

#include <algorithm>

namespace engine {

std::string TextExcerpt(std::string_view text, size_t maxBytes) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  const size_t n = std::min(text.size(), maxBytes);
  out.reserve(n + 3);
  for (size_t i = 0; i < n; ++i) {
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    if (ch == '\\') {
      out += "\\\\";
    } else if (ch >= 0x20 && ch < 0x7f) {
      out += static_cast<char>(ch);
    } else {
      out += "\\x";
      out += hex[ch >> 4];
      out += hex[ch & 15];
    }
  }
  if (text.size() > maxBytes) out += "...";
  return out;
}

std::string QuotedExcerpt(std::string_view text, size_t maxBytes) {
  return "\"" + TextExcerpt(text, maxBytes) + "\"";
}

}  // namespace engine
