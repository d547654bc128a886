/*
 * Starts the shared scaling, which changes the current event system's threshold.
 */
#include "game/interface/DragThresholdUtil.h"

#include "DragThresholdScaling.h"

namespace Quillon::Glidepuck {

void DragThresholdUtil::OnStart() { Quillon::Utils::ScaleDragThresholdToScreen(); }

}  // namespace Quillon::Glidepuck
