#include "engine/core/FloatText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

std::string FormatFloatPortable(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // The fewest significant digits that read back the same.
  char text[48];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  // "-d.ddde+XX": the sign, the digits and the exponent of the first digit.
  std::string_view e(text);
  const bool negative = e.front() == '-';
  if (negative) e.remove_prefix(1);
  const size_t mark = e.find('e');
  std::string digits;
  for (char c : e.substr(0, mark)) {
    if (c != '.') digits += c;
  }
  const int exponent = std::atoi(std::string(e.substr(mark + 1)).c_str());
  const int count = static_cast<int>(digits.size());

  std::string scientific = digits.substr(0, 1);
  if (count > 1) scientific += "." + digits.substr(1);
  char power[16];
  std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  scientific += power;

  // Fixed form to the same last digit; a whole number is written out in full
  // ("90282311680", not its shortest digits padded with zeros).
  char fixed[64];
  std::snprintf(fixed, sizeof fixed, "%.*f", count - 1 - exponent > 0 ? count - 1 - exponent : 0,
                std::fabs(static_cast<double>(value)));
  // The shorter form; fixed on a tie.
  const std::string plain(fixed);
  return (negative ? "-" : "") + (scientific.size() < plain.size() ? scientific : plain);
}

std::optional<float> ParseFloatPortable(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // What strtof takes and from_chars does not: leading spaces, a '+' sign, hexadecimal.
  if (std::isspace(static_cast<unsigned char>(text.front())) || text.front() == '+') return std::nullopt;
  std::string_view unsigned_text = text.front() == '-' ? text.substr(1) : text;
  if (unsigned_text.size() > 1 && unsigned_text[0] == '0' && (unsigned_text[1] == 'x' || unsigned_text[1] == 'X')) {
    return std::nullopt;
  }
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const float value = std::strtof(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || (errno == ERANGE && std::isinf(value))) return std::nullopt;
  return value;
}

#if defined(__cpp_lib_to_chars)

std::string FormatFloat(float value) {
  char text[48];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  if (error != std::errc()) return FormatFloatPortable(value);
  return std::string(text, end);
}

std::optional<float> ParseFloat(std::string_view text) {
  float value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

#else

std::string FormatFloat(float value) { return FormatFloatPortable(value); }

std::optional<float> ParseFloat(std::string_view text) { return ParseFloatPortable(text); }

#endif

}  // namespace engine
