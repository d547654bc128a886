/*
 * Converts item categories to the names used in stored text, and back.
 */
#include "game/customization/CustomizationType.h"

#include <array>

namespace Quillon::Glidepuck {
namespace {
// Indexed by the enum's numeric value, so reordering these names would change which category
// stored text refers to.
constexpr std::array<const char*, 3> kNames = {"Stick", "Puck", "Background"};
}  // namespace

std::string ToString(CustomizationType type) {
  auto value = static_cast<int32_t>(type);
  if (value >= 0 && static_cast<size_t>(value) < kNames.size()) return kNames[static_cast<size_t>(value)];
  // A value outside the table becomes its digits, which CustomizationTypeFromName does not accept.
  return std::to_string(value);
}

std::optional<CustomizationType> CustomizationTypeFromName(const std::string& name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (name == kNames[i]) return static_cast<CustomizationType>(i);
  }
  return std::nullopt;
}

}  // namespace Quillon::Glidepuck
