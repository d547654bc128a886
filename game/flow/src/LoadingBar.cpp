/*
 * Copies the boot's progress into the fill's width, doing nothing while either reference is empty.
 */
#include "game/flow/LoadingBar.h"

#include <algorithm>

namespace Quillon::Glidepuck {

void LoadingBar::Show() {
  const ConfigGame* config = boot.Get();
  engine::UiRect* rect = fill.Get();
  if (!config || !rect) return;
  // With emptyWidth 20 and fullWidth 220, progress 0.5 gives 20 + 200 * 0.5 = 120.
  rect->sizeDelta.x = emptyWidth + (fullWidth - emptyWidth) * std::clamp(config->progress(), 0.0f, 1.0f);
}

}  // namespace Quillon::Glidepuck
