// SameArraySizeAttribute: tells the content tool that an array field must have
// the size of the array field named FieldName. Data only.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Quillon::GameConstructor {

struct SameArraySizeAttribute {
  // FieldName none.
  SameArraySizeAttribute() = default;
  explicit SameArraySizeAttribute(std::string fieldName) : FieldName(std::move(fieldName)) {}

  std::optional<std::string> FieldName;
  bool operator==(const SameArraySizeAttribute&) const = default;
};

}  // namespace Quillon::GameConstructor
