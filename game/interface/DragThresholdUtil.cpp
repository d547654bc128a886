/*
 * Forwards its start to the same shared scaling as DragThreshold.
 */
#include "game/interface/DragThresholdUtil.h"

#include "game/interface/DragThresholdScaling.h"

namespace Quillon::Glidepuck {

void DragThresholdUtil::OnStart() { Quillon::Utils::ScaleDragThresholdToScreen(); }

}  // namespace Quillon::Glidepuck
