// Contract checks shared by the fuzz entries: a failed one aborts, which both
// libFuzzer and the corpus test report.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace Quillon::Glidepuck::Fuzz {

inline void Require(bool holds, const std::string& what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz contract broken: %s\n", what.c_str());
  std::abort();
}

// An error message is one line of printable text of bounded length.
inline void RequireShortPrintable(const std::string& message, size_t limit) {
  Require(message.size() <= limit, "an error message of " + std::to_string(message.size()) + " bytes");
  for (char ch : message) {
    unsigned char c = static_cast<unsigned char>(ch);
    Require(c >= 0x20 && c != 0x7f, "an error message with control byte " + std::to_string(c));
  }
}

}  // namespace Quillon::Glidepuck::Fuzz
