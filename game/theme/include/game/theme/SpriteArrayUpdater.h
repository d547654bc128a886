// SpriteArrayUpdater: when first activated, shows element 0 of the theme
// sprite array named by fieldName on its object's image (objects without an
// image are left alone). An empty array or a field of another kind logs an
// error and changes nothing.
//
// Written for any theme-values class with ThemeLookup; the game's applier is
// SpriteArrayUpdater, reading GameConstructor.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/theme/FieldValue.h"
#include "game/theme/GameConstructor.h"
#include "game/theme/ThemeApplier.h"

namespace Quillon::GameConstructor {

template <class Theme>
class BasicSpriteArrayUpdater : public engine::Component {
 public:
  // Designer-set: a sprite array field of the theme.
  std::string fieldName;

 protected:
  void OnStart() override {
    RunThemeApplier("SpriteArrayUpdater", *this, fieldName, [this] {
      auto* found = gameObject().template GetComponent<engine::Image>();
      if (found == nullptr) return;
      image = found;
      const SpriteArray sprites = Theme::template GetValue<SpriteArray>(fieldName);
      if (sprites.empty()) throw std::out_of_range("the sprite array is empty");
      const AssetRef& first = sprites.front();
      image->texture = first.IsSprite() && first.texture ? first.texture->sdl() : nullptr;
    });
  }

 private:
  // The object's image, found when first activated.
  engine::Ref<engine::Image> image;
};

using SpriteArrayUpdater = BasicSpriteArrayUpdater<Glidepuck::GameConstructor>;
extern template class BasicSpriteArrayUpdater<Glidepuck::GameConstructor>;

}  // namespace Quillon::GameConstructor
