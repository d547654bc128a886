/*
 * Reads the event system's threshold, scales it by density and writes it back. The result replaces
 * the input, so each further call scales again: at 480 dpi, 10 becomes 30, then 90.
 */
#include "DragThresholdScaling.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Screen.h"

namespace Quillon::Utils {

int DragThresholdForDpi(int threshold, float dpi) {
  float scaled = dpi * static_cast<float>(threshold) / 160.0f;
  // Written as a negated comparison so that a NaN dpi also returns here.
  if (!(scaled > static_cast<float>(threshold))) return threshold;  // also a dpi the platform got wrong
  if (scaled >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return std::max(threshold, static_cast<int>(scaled));
}

void ScaleDragThresholdToScreen() {
  engine::EventSystem* events = engine::EventSystem::Current();
  if (!events) {
    engine::Log::Warning("No input event system: the drag threshold cannot follow the screen's density.");
    return;
  }
  events->pixelDragThreshold = DragThresholdForDpi(events->pixelDragThreshold, engine::ScreenDpi());
}

}  // namespace Quillon::Utils
