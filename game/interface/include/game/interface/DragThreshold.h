// DragThreshold: scales the event system's drag threshold to the screen's
// pixel density once, when first activated (see DragThresholdScaling.h).
#pragma once

#include "engine/core/Component.h"

namespace Quillon::Utils {

class DragThreshold : public engine::Component {
 public:
  void OnStart() override;
};

}  // namespace Quillon::Utils
