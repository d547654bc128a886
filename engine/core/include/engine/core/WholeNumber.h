// WholeNumber: reads a command line's or a file's whole number into a 64-bit
// value whatever the platform's `long` is (32 bits on wasm32, where 4294967295
// would not fit).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// The whole of `text` as a base-10 number from `min` to `max`; nothing for
// anything else (empty, signs other than a leading '-', spaces, leftovers, out of range).
std::optional<std::int64_t> ParseWholeNumber(std::string_view text, std::int64_t min, std::int64_t max);

}  // namespace engine
