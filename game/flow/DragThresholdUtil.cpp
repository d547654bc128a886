/*
 * Runs the same shared scaling as DragThreshold, from a separate component type.
 */
#include "game/flow/DragThresholdUtil.h"

#include "game/flow/DragThresholdScaling.h"

namespace Quillon::Glidepuck {

void DragThresholdUtil::OnStart() { Quillon::Utils::ScaleDragThresholdToScreen(); }

}  // namespace Quillon::Glidepuck
