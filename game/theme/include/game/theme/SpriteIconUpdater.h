// SpriteIconUpdater: on creation, shows entry indexItemCollection of the theme
// OrbisObjectCollection named by fieldName - on its object's image when it has
// one, otherwise on its sprite renderer. An entry that is not a sprite leaves
// no picture; an index outside the collection, or a field of another kind,
// logs an error and changes nothing.
//
// Written for any theme-values class with ThemeLookup; the game's applier is
// SpriteIconUpdater, reading GameConstructor.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/theme/GameConstructor.h"
#include "game/theme/OrbisObjectCollection.h"
#include "game/theme/ThemeApplier.h"

namespace Quillon::GameConstructor {

template <class Theme>
class BasicSpriteIconUpdater : public engine::Component {
 public:
  // Designer-set: an OrbisObjectCollection field of the theme.
  std::string fieldName;
  // Designer-set: the entry to show (0 = the icon sprite).
  int32_t indexItemCollection = 0;

 protected:
  void OnCreate() override {
    RunThemeApplier("SpriteIconUpdater", *this, fieldName, [this] {
      if (auto* image = gameObject().template GetComponent<engine::Image>()) {
        const engine::Texture* sprite = EntrySprite();
        image->texture = sprite ? sprite->sdl() : nullptr;
      } else if (auto* renderer = gameObject().template GetComponent<engine::SpriteRenderer>()) {
        renderer->texture = EntrySprite();
      }
    });
  }

 private:
  // The picture of the chosen entry when it is a sprite, else nullptr; raises for an index outside.
  const engine::Texture* EntrySprite() const {
    const auto items = Theme::template GetValue<OrbisObjectCollection>(fieldName).collection;
    if (indexItemCollection < 0 || static_cast<size_t>(indexItemCollection) >= items.size()) {
      throw std::out_of_range("index " + std::to_string(indexItemCollection) + " is outside the collection of " +
                              std::to_string(items.size()));
    }
    const AssetRef& entry = items[static_cast<size_t>(indexItemCollection)];
    return entry.IsSprite() ? entry.texture : nullptr;
  }
};

using SpriteIconUpdater = BasicSpriteIconUpdater<Glidepuck::GameConstructor>;
extern template class BasicSpriteIconUpdater<Glidepuck::GameConstructor>;

}  // namespace Quillon::GameConstructor
