// Drag threshold scaled to the screen's pixel density, shared by the two
// components that apply it (DragThreshold, DragThresholdUtil): a finger's
// wobble covers more pixels on a dense screen, so drags there start later.
#pragma once

namespace Quillon::Utils {

// max(threshold, trunc(dpi * threshold / 160)) in 32-bit float: 10 pixels at
// 480 dpi give 30; under 160 dpi, or a dpi of 0 (unknown), give `threshold`.
int DragThresholdForDpi(int threshold, float dpi);

// Applies DragThresholdForDpi to the current event system's threshold, with
// the screen's dpi. Without an event system it logs a warning and does nothing.
void ScaleDragThresholdToScreen();

}  // namespace Quillon::Utils
