// DragThresholdUtil: the game's own copy of Quillon::Utils::DragThreshold -
// scales the event system's drag threshold to the screen's pixel density once,
// when first activated. With both in a scene the threshold is scaled twice.
#pragma once

#include "engine/core/Component.h"

namespace Quillon::Glidepuck {

class DragThresholdUtil : public engine::Component {
 public:
  void OnStart() override;
};

}  // namespace Quillon::Glidepuck
