/*
 * On creation, picks one preset by name and writes its colors and textures into the materials and
 * images that the preset lists. An entry whose target is null logs an error with its index and is
 * skipped, so the entries after it still apply.
 */
#include "game/theme/ColorizedPresets.h"

#include "engine/core/Log.h"

namespace Quillon::GameConstructor {

const ColorizedPreset* ColorizedPresets::Choose(const std::vector<ColorizedPreset>& presets, const std::string& name) {
  for (const ColorizedPreset& preset : presets) {
    if (preset.name == name) return &preset;
  }
  // An unmatched name falls back to the first preset, so null means an empty list. With duplicate
  // names the earliest wins.
  return presets.empty() ? nullptr : &presets.front();
}

void ColorizedPresets::OnCreate() {
  const ColorizedPreset* preset = Choose(presets, nameActivePresets);
  if (preset == nullptr) return;
  for (size_t i = 0; i < preset->materialColors.size(); ++i) {
    const MaterialColor& entry = preset->materialColors[i];
    if (entry.material == nullptr) {
      engine::Log::Error("ColorizedPresets on \"" + name() + "\": preset \"" + preset->name + "\" material " +
                         std::to_string(i) + " has no material");
      continue;
    }
    entry.material->color = entry.materialColor;
  }
  for (size_t i = 0; i < preset->images.size(); ++i) {
    const ImageColor& entry = preset->images[i];
    engine::Image* image = entry.image.Get();
    if (image == nullptr) {
      engine::Log::Error("ColorizedPresets on \"" + name() + "\": preset \"" + preset->name + "\" image " +
                         std::to_string(i) + " has no image");
      continue;
    }
    // A sprite without a texture clears the image's picture, but the color is still set.
    image->texture = entry.sprite.texture ? entry.sprite.texture->sdl() : nullptr;
    image->color = entry.imageColor;
  }
}

}  // namespace Quillon::GameConstructor
