#include "engine/host/FramePacer.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

FramePacer::FramePacer()
    : FramePacer([] { return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency(); },
                 [](double seconds) { SDL_Delay(static_cast<Uint32>(seconds * 1000)); }) {}

FramePacer::FramePacer(std::function<double()> now, std::function<void(double)> sleep)
    : now_(std::move(now)), sleep_(std::move(sleep)) {}

double FramePacer::Wait(int framesPerSecond) {
  if (displayPaced_ || framesPerSecond <= 0) {
    due_ = -1;
    return 0;
  }
  const double period = 1.0 / framesPerSecond;
  double now = now_();
  if (due_ < 0 || now - due_ > period) {
    // First frame, or a stall: the next frame is already late, so it starts
    // at once and a fresh grid runs from now.
    due_ = now;
    return 0;
  }
  due_ += period;
  const double meant = std::max(0.0, due_ - now);
  // Sleep while more than a couple of milliseconds are left (the system's
  // sleep is coarse), then spin out the rest.
  for (double left = due_ - now_(); left > 0; left = due_ - now_()) {
    if (left > 0.002) {
      sleep_(left - 0.0015);
    }
  }
  return meant;
}

}  // namespace engine
