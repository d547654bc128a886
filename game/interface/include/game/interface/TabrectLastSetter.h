// TabrectLastSetter: keeps a tab's page in view while its tab is on and moves
// it far below the screen while it is off. Pages are moved rather than
// deactivated, so their contents stay alive out of view.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"  // completes Toggle::group()
#include "engine/core/UiRect.h"

class TabrectLastSetter : public engine::Component {
 public:
  // Designer-set: the page's tab, and the page.
  engine::Ref<engine::Toggle> tab;
  engine::Ref<engine::UiRect> frame;

  // Places the page, silently (a screen opening on its tabs).
  void OnEnable() override;
  // The tab's value-changed binding: clicks when the tab turns on, then places
  // the page, so switching tabs clicks once.
  void SetPageSibling();

 private:
  // Anchored position (0, 0) when the tab is on, else (0, -10000).
  void PlacePage();
};
