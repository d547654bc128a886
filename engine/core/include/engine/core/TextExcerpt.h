// TextExcerpt: outside text (designer data, a stored value, a script line) as
// an error line may quote it - cut short, and every byte outside printable
// ASCII written as \xNN (a backslash as \\), so a quoted value can neither
// break the line nor reach the terminal as a control sequence.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// At most `maxBytes` bytes of `text`, escaped, with "..." when cut.
std::string TextExcerpt(std::string_view text, size_t maxBytes);
// The same between double quotes: "abc\x0a...".
std::string QuotedExcerpt(std::string_view text, size_t maxBytes);

}  // namespace engine
