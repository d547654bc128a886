// MaterialColor: one shared material of a color preset and the main color the
// preset gives it.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "game/theme/SharedMaterial.h"

namespace Quillon::GameConstructor {

struct MaterialColor {
  std::shared_ptr<SharedMaterial> material;
  engine::Color materialColor{1, 1, 1, 1};
};

}  // namespace Quillon::GameConstructor
