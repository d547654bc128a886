// LoadingBar: the boot screen's progress bar. Each frame it sets the width of
// `fill` (a rect pivoted on its left edge, inside the bar's track) from
// `emptyWidth` at no progress to `fullWidth` at the end of the boot, so the
// bar grows as loading proceeds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/UiRect.h"
#include "game/flow/ConfigGame.h"

namespace Quillon::Glidepuck {

class LoadingBar : public engine::Component {
 public:
  engine::Ref<ConfigGame> boot;
  engine::Ref<engine::UiRect> fill;
  // The fill's width at full progress, reference pixels (typically the track's width).
  float fullWidth = 0;
  // Its width before any progress: the bar's two round ends side by side, reference pixels.
  float emptyWidth = 0;

  void OnStart() override { Show(); }
  void OnFrame() override { Show(); }

 private:
  void Show();
};

}  // namespace Quillon::Glidepuck
