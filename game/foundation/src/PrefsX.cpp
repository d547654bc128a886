#include "game/foundation/PrefsX.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/FloatText.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace Quillon::Utils {
namespace {

using nlohmann::json;

// Returns false so that a setter can log and fail in one return statement.
bool Refuse(const std::string& key, const std::string& why) {
  engine::Log::Error("Preferences: did not store \"" + key + "\": " + why);
  return false;
}

// Parses the whole of `text` as a T with from_chars; nothing on any leftover.
template <typename T>
std::optional<T> ParseWhole(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops quietly at the first character it cannot use, so the end pointer must be
  // checked too: "12x" parses 12 but is rejected. It also skips no leading spaces and accepts no
  // plus sign.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

std::optional<int32_t> ToInt(const json& element) {
  // The parser keeps non-negative integers as unsigned, and is_number_integer is true for them as
  // well. Testing unsigned first stops a value above the int64 range from wrapping to a negative
  // one that could pass the check below.
  if (element.is_number_unsigned()) {
    auto value = element.get<uint64_t>();
    if (value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(value);
  }
  // A number written with a fraction or exponent, such as 3.0, is a float in JSON and is refused
  // here.
  if (!element.is_number_integer()) return std::nullopt;
  auto value = element.get<int64_t>();
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::optional<float> ToFloat(const json& element) {
  if (!element.is_number()) return std::nullopt;
  auto value = element.get<double>();
  // Checked before narrowing, because converting a double beyond the float range is undefined. The
  // negated form also refuses nan, for which each comparison is false. Integer elements are
  // accepted, so [1, 2.5] is a valid float array.
  if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(value);
}

std::optional<bool> ToBool(const json& element) {
  if (!element.is_boolean()) return std::nullopt;
  return element.get<bool>();
}

std::optional<std::string> ToString(const json& element) {
  if (!element.is_string()) return std::nullopt;
  return element.get<std::string>();
}

// Reads `key` as a JSON array whose every element `convert` accepts; otherwise the default.
template <typename T, typename Convert>
std::vector<T> ReadArray(const std::string& key, const std::vector<T>& defaultValue, Convert convert) {
  // With exceptions switched off, malformed text gives a discarded value instead of throwing. That
  // includes the empty text read for an absent key.
  json parsed = json::parse(engine::Prefs().GetString(key), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_array()) return defaultValue;
  std::vector<T> values;
  values.reserve(parsed.size());
  for (const json& element : parsed) {
    std::optional<T> value = convert(element);
    // A single unsuitable element drops the whole array: [1, "a", 3] read as integers gives the
    // default, not {1, 3}. A stored [] is valid and gives an empty vector, not the default.
    if (!value) return defaultValue;
    values.push_back(*value);
  }
  return values;
}

bool WriteArray(const std::string& key, const json& array) {
  std::string text;
  try {
    // dump throws on text that is not valid UTF-8. Catching it here means nothing is written, so
    // the key is left as it was.
    text = array.dump();
  } catch (const json::exception& e) {
    return Refuse(key, e.what());
  }
  return engine::Prefs().SetString(key, text);
}

}  // namespace

bool PrefsX::SetBool(const std::string& name, bool value) { return engine::Prefs().SetInt(name, value ? 1 : 0); }

bool PrefsX::GetBool(const std::string& name) { return engine::Prefs().GetInt(name, 0) == 1; }

bool PrefsX::GetBool(const std::string& name, bool defaultValue) {
  // The default is passed in the stored form, so one comparison covers both cases. A stored 2
  // reads as false even when the default is true.
  return engine::Prefs().GetInt(name, defaultValue ? 1 : 0) == 1;
}

int32_t PrefsX::GetInt(const std::string& key) { return engine::Prefs().GetInt(key); }

int32_t PrefsX::GetInt(const std::string& key, int32_t defaultValue) { return engine::Prefs().GetInt(key, defaultValue); }

void PrefsX::SetInt(const std::string& key, int32_t value) { engine::Prefs().SetInt(key, value); }

std::string PrefsX::GetString(const std::string& key) { return engine::Prefs().GetString(key); }

std::string PrefsX::GetString(const std::string& key, const std::string& defaultValue) {
  return engine::Prefs().GetString(key, defaultValue);
}

void PrefsX::SetString(const std::string& key, const std::string& value) { engine::Prefs().SetString(key, value); }

bool PrefsX::HasKey(const std::string& key) { return engine::Prefs().HasKey(key); }

bool PrefsX::SetLong(const std::string& key, int64_t value) {
  return engine::Prefs().SetString(key, std::to_string(value));
}

int64_t PrefsX::GetLong(const std::string& key, int64_t defaultValue) {
  // Text beyond the 64-bit range fails to parse and also gives the default.
  return ParseWhole<int64_t>(engine::Prefs().GetString(key)).value_or(defaultValue);
}

bool PrefsX::SetFloat(const std::string& key, float value) {
  return engine::Prefs().SetString(key, engine::FormatFloat(value));
}

float PrefsX::GetFloat(const std::string& key, float defaultValue) {
  return engine::ParseFloat(engine::Prefs().GetString(key)).value_or(defaultValue);
}

bool PrefsX::SetIntArray(const std::string& key, const std::vector<int32_t>& values) {
  return WriteArray(key, json(values));
}

std::vector<int32_t> PrefsX::GetIntArray(const std::string& key, const std::vector<int32_t>& defaultValue) {
  return ReadArray(key, defaultValue, ToInt);
}

bool PrefsX::SetFloatArray(const std::string& key, const std::vector<float>& values) {
  // Checked up front because dump would write such an element as null without an error, and
  // ToFloat would then refuse the entire array on reading.
  for (float value : values) {
    if (!std::isfinite(value)) return Refuse(key, "a float array cannot hold infinity or nan");
  }
  // Elements widen to double exactly, so each one narrows back to the same float when read.
  return WriteArray(key, json(values));
}

std::vector<float> PrefsX::GetFloatArray(const std::string& key, const std::vector<float>& defaultValue) {
  return ReadArray(key, defaultValue, ToFloat);
}

bool PrefsX::SetBoolArray(const std::string& key, const std::vector<bool>& values) {
  return WriteArray(key, json(values));
}

std::vector<bool> PrefsX::GetBoolArray(const std::string& key, const std::vector<bool>& defaultValue) {
  // Only JSON true and false are accepted, so an array stored as [1, 0] by SetIntArray gives the
  // default here.
  return ReadArray(key, defaultValue, ToBool);
}

bool PrefsX::SetStringArray(const std::string& key, const std::vector<std::string>& values) {
  return WriteArray(key, json(values));
}

std::vector<std::string> PrefsX::GetStringArray(const std::string& key,
                                                const std::vector<std::string>& defaultValue) {
  // Elements are not converted to text: a number in the array gives the default.
  return ReadArray(key, defaultValue, ToString);
}

}  // namespace Quillon::Utils
