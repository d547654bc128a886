// FrameLoop: drives a run one frame at a time, the way its platform wants it.
// On the desktop it is a loop on the calling thread. In a browser the page
// owns the loop: one frame per animation frame (the browser's own pacing,
// none at all while the tab is hidden), and the call returns at once, so
// the page never blocks.
#pragma once

#include <functional>

namespace engine {

// Calls `frame` until it returns false, then `finish` once, whose result is
// the run's exit status. The desktop returns that status. A browser returns
// 0 at once, with Module.frameLoopRunning set true; when the run is over it
// sets it false and calls the page's Module.onGameEnded(status) if the page has one. In a browser a tab being hidden runs one frame at
// once, so the game meets the focus loss before the page stops drawing.
int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish);

}  // namespace engine
