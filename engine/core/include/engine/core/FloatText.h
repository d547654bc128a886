// FloatText: a float as the shortest text that reads back as the same float,
// and that text read back - the same on every platform. Where the C++ library
// has floating-point to_chars/from_chars (the desktop's) they do the work;
// elsewhere (clang 14's library, the web build) the portable forms below do,
// giving the same text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The shortest text that ParseFloat reads back as `value` ("0.1", "1e-05", "inf").
std::string FormatFloat(float value);
// The whole of `text` as a float, in FormatFloat's form or any other plain
// decimal form; nothing for anything else (empty, spaces, a '+' sign, hex, leftovers, out of range).
std::optional<float> ParseFloat(std::string_view text);

// The portable forms, without the library's floating-point charconv.
std::string FormatFloatPortable(float value);
std::optional<float> ParseFloatPortable(std::string_view text);

}  // namespace engine
