// CustomizationType: the three kinds of item on sale - the page index of the
// customization screen and the category key of the customization store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Quillon::Glidepuck {

enum class CustomizationType : int32_t { Stick = 0, Puck = 1, Background = 2 };

// "Stick", "Puck", "Background"; the number for values outside the enumeration.
std::string ToString(CustomizationType type);
// The category named exactly `name`, or none.
std::optional<CustomizationType> CustomizationTypeFromName(const std::string& name);

}  // namespace Quillon::Glidepuck
