/*
 * Runs the shared drag-threshold scaling once, when the component starts.
 */
#include "game/flow/DragThreshold.h"

#include "game/flow/DragThresholdScaling.h"

namespace Quillon::Utils {

void DragThreshold::OnStart() { ScaleDragThresholdToScreen(); }

}  // namespace Quillon::Utils
