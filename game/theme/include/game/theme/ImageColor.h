// ImageColor: one interface image of a color preset, with the sprite and the
// color the preset gives it (an empty sprite clears the picture).
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/theme/AssetRef.h"

namespace Quillon::GameConstructor {

struct ImageColor {
  engine::Ref<engine::Image> image;
  AssetRef sprite;
  engine::Color imageColor{1, 1, 1, 1};
};

}  // namespace Quillon::GameConstructor
