// ColorizedPresets: on creation, applies one color scheme at once - the first
// preset named nameActivePresets, or the first preset when none is. Materials
// get their colors in order, then images their sprites and colors in order.
// With no presets nothing happens. An entry without its material or image is
// logged as an error and skipped; the others still apply.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/theme/ColorizedPreset.h"

namespace Quillon::GameConstructor {

class ColorizedPresets : public engine::Component {
 public:
  // Designer-set: the preset to apply, matched exactly.
  std::string nameActivePresets;
  // Designer-set: the available schemes.
  std::vector<ColorizedPreset> presets;

  // The preset that creation applies: the first named `name`, else the first; nullptr when empty.
  static const ColorizedPreset* Choose(const std::vector<ColorizedPreset>& presets, const std::string& name);

 protected:
  void OnCreate() override;
};

}  // namespace Quillon::GameConstructor
