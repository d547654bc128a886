// MyRangeAttribute: the integer range the content tool offers for a field.
// Data only; nothing is clamped at run time.
#pragma once

#include <cstdint>

namespace Quillon::GameConstructor {

struct MyRangeAttribute {
  // A range of one value: min and max both `value`.
  constexpr explicit MyRangeAttribute(int32_t value) : min(value), max(value) {}
  constexpr MyRangeAttribute(int32_t minValue, int32_t maxValue) : min(minValue), max(maxValue) {}

  int32_t min;
  int32_t max;
  constexpr bool operator==(const MyRangeAttribute&) const = default;
};

}  // namespace Quillon::GameConstructor
