// ColorizedPreset: one named color scheme - the colors of shared materials and
// the sprites and colors of interface images.
#pragma once

#include <string>
#include <vector>

#include "game/theme/AssetRef.h"
#include "game/theme/ImageColor.h"
#include "game/theme/MaterialColor.h"

namespace Quillon::GameConstructor {

struct ColorizedPreset {
  std::string name;
  // Preview picture for the content tool; not read while the game runs.
  AssetRef previewTheme;
  std::vector<MaterialColor> materialColors;
  std::vector<ImageColor> images;
};

}  // namespace Quillon::GameConstructor
