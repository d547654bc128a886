// StoredValue: what one key of the preferences file holds, as read from it.
// Only the SQLite store and its parts use it.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// A row whose value is neither a 32-bit integer nor a text (a real number,
// bytes, an integer out of range, no value at all). It reads as the default.
struct WrongType {
  std::string what;  // e.g. "a real number", "the integer 4294967296, out of range"
};

using StoredValue = std::variant<int32_t, std::string, WrongType>;

}  // namespace engine
