// TextSettingsType: on creation, puts the theme text named by fieldName on
// its object's text label ("gameTitle" for the main menu's title). A field
// that is not text leaves the label empty; an unknown field, or an object
// without a label, logs an error and changes nothing.
//
// Written for any theme-values class with ThemeLookup; the game's applier is
// TextSettingsType, reading GameConstructor.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/theme/GameConstructor.h"
#include "game/theme/ThemeApplier.h"

namespace Quillon::GameConstructor {

template <class Theme>
class BasicTextSettingsType : public engine::Component {
 public:
  // Designer-set: a field of the theme, e.g. "gameTitle".
  std::string fieldName;

 protected:
  void OnCreate() override {
    RunThemeApplier("TextSettingsType", *this, fieldName, [this] {
      auto* label = gameObject().template GetComponent<engine::TextLabel>();
      if (label == nullptr) throw std::logic_error("the object has no text label");
      label->text = Theme::GetString(fieldName).value_or("");
    });
  }
};

using TextSettingsType = BasicTextSettingsType<Glidepuck::GameConstructor>;
extern template class BasicTextSettingsType<Glidepuck::GameConstructor>;

}  // namespace Quillon::GameConstructor
