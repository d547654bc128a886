// ColorSettingsType: on creation, tints its object with the theme color named
// by fieldName - the sprite renderer's tint and the text label's color, each
// when the object has one. A field that is neither a color nor a color
// collection logs "Can not get color value" and changes nothing.
//
// Written for any theme-values class with ThemeLookup; the game's applier is
// ColorSettingsType, reading GameConstructor.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TextLabel.h"
#include "game/theme/GameConstructor.h"
#include "game/theme/ThemeApplier.h"

namespace Quillon::GameConstructor {

template <class Theme>
class BasicColorSettingsType : public engine::Component {
 public:
  // Designer-set: a color or OrbisColorCollection field of the theme.
  std::string fieldName;

 protected:
  void OnCreate() override {
    RunThemeApplier("ColorSettingsType", *this, fieldName, [this] {
      auto* sprite = gameObject().template GetComponent<engine::SpriteRenderer>();
      auto* label = gameObject().template GetComponent<engine::TextLabel>();
      if (sprite == nullptr && label == nullptr) return;
      const engine::Color color = Theme::GetColor(fieldName);
      if (sprite != nullptr) sprite->color = color;
      if (label != nullptr) label->color = color;
    });
  }
};

using ColorSettingsType = BasicColorSettingsType<Glidepuck::GameConstructor>;
extern template class BasicColorSettingsType<Glidepuck::GameConstructor>;

}  // namespace Quillon::GameConstructor
