/*
 * Runs the shared drag threshold scaling when the component starts.
 */
#include "game/interface/DragThreshold.h"

#include "DragThresholdScaling.h"

namespace Quillon::Utils {

void DragThreshold::OnStart() { ScaleDragThresholdToScreen(); }

}  // namespace Quillon::Utils
