// FramePacer: keeps a windowed run at its frame rate when the display does
// not pace it. With vsync on a display that reports its refresh rate, the
// presentation itself waits for the display (60, 120, 144 Hz ...) and the
// pacer lets every frame through; otherwise it holds each frame until it is
// due at the target rate. Due times follow a fixed grid, so the rate stays
// exact on average instead of drifting by each frame's rounding; the first
// frame, and a frame after a stall longer than a frame, are let through at
// once (they are late already) and start a new grid instead of racing to
// catch up.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class FramePacer {
 public:
  // `now` reads a clock in seconds and `sleep` waits about that many seconds;
  // by default SDL's performance counter and SDL_Delay (tests pass their own).
  FramePacer();
  FramePacer(std::function<double()> now, std::function<void(double)> sleep);

  // The display paces presentation (vsync at a known refresh rate).
  void SetDisplayPaced(bool paced) { displayPaced_ = paced; }
  bool displayPaced() const { return displayPaced_; }

  // Waits until the next frame is due at `framesPerSecond` (<= 0: no limit);
  // returns the seconds it meant to wait (0 when it let the frame through).
  double Wait(int framesPerSecond);

 private:
  std::function<double()> now_;
  std::function<void(double)> sleep_;
  bool displayPaced_ = false;
  double due_ = -1;
};

}  // namespace engine
