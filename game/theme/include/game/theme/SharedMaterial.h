// SharedMaterial: a color scheme's shared surface color, one object that many
// pieces of the scene refer to (held by std::shared_ptr), so setting its color
// recolors every holder at once. The engine's sprite renderers draw with their
// own tint and hold no material, so in this game the material only records its
// main color for whoever reads it.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace Quillon::GameConstructor {

struct SharedMaterial {
  std::string name;
  // Main color, 0..1 per channel.
  engine::Color color{1, 1, 1, 1};
};

}  // namespace Quillon::GameConstructor
