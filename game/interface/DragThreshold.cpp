/*
 * Hands the component's start over to the shared density scaling.
 */
#include "game/interface/DragThreshold.h"

#include "game/interface/DragThresholdScaling.h"

namespace Quillon::Utils {

void DragThreshold::OnStart() { ScaleDragThresholdToScreen(); }

}  // namespace Quillon::Utils
