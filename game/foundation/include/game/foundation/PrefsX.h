// PrefsX: typed access to the preference store the engine provides.
//
// Contract: booleans are stored as the integers 1 and 0, and only an exact 1
// reads as true. The integer, text and presence operations forward unchanged
// (no prefix, no transformation), so reading a key through PrefsX or through
// the store directly is the same. The extra kinds are stored as text: 64-bit
// integers in decimal, floats in their shortest exact decimal form, arrays as
// JSON. A value that is absent or does not parse as the kind asked for reads
// as the default.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Quillon::Utils {

class PrefsX {
 public:
  PrefsX() = delete;

  // Writes 1 or 0 under `name`; false (nothing stored) if the store failed.
  static bool SetBool(const std::string& name, bool value);
  // True exactly when `name` holds the integer 1 (absent is false).
  static bool GetBool(const std::string& name);
  // True exactly when `name` holds 1, reading absent as 1 for a true default, 0 otherwise.
  static bool GetBool(const std::string& name, bool defaultValue);

  // Integer under `key`; 0 or `defaultValue` when absent.
  static int32_t GetInt(const std::string& key);
  static int32_t GetInt(const std::string& key, int32_t defaultValue);
  static void SetInt(const std::string& key, int32_t value);

  // Text under `key`; "" or `defaultValue` when absent.
  static std::string GetString(const std::string& key);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static void SetString(const std::string& key, const std::string& value);

  // True when `key` holds any value.
  static bool HasKey(const std::string& key);

  // 64-bit integer, stored as decimal text.
  static bool SetLong(const std::string& key, int64_t value);
  static int64_t GetLong(const std::string& key, int64_t defaultValue = 0);

  // Float, stored as text that reads back to the same bits (also inf and nan).
  static bool SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);

  // Arrays, stored as JSON arrays. A float array with an infinite or nan
  // element is refused (JSON has no such numbers); so is a text array with
  // text that is not valid UTF-8. A refused write logs an error naming the key.
  static bool SetIntArray(const std::string& key, const std::vector<int32_t>& values);
  static std::vector<int32_t> GetIntArray(const std::string& key, const std::vector<int32_t>& defaultValue = {});
  static bool SetFloatArray(const std::string& key, const std::vector<float>& values);
  static std::vector<float> GetFloatArray(const std::string& key, const std::vector<float>& defaultValue = {});
  static bool SetBoolArray(const std::string& key, const std::vector<bool>& values);
  static std::vector<bool> GetBoolArray(const std::string& key, const std::vector<bool>& defaultValue = {});
  static bool SetStringArray(const std::string& key, const std::vector<std::string>& values);
  static std::vector<std::string> GetStringArray(const std::string& key,
                                                 const std::vector<std::string>& defaultValue = {});
};

}  // namespace Quillon::Utils
