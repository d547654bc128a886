#include "engine/host/FrameLoop.h"

#include <memory>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {

struct BrowserLoop {
  std::function<bool()> frame;
  std::function<int()> finish;
  bool running = true;
};

// The page's one loop; it lives as long as the page does.
BrowserLoop* TheLoop() {
  static BrowserLoop* loop = new BrowserLoop;
  return loop;
}

void End(BrowserLoop& loop) {
  loop.running = false;
  emscripten_cancel_main_loop();
  const int status = loop.finish();
  loop.frame = nullptr;
  loop.finish = nullptr;
  EM_ASM({
    Module.frameLoopRunning = false;
    if (typeof Module.onGameEnded === 'function') Module.onGameEnded($0);
  }, status);
}

void AnimationFrame(void* user) {
  auto& loop = *static_cast<BrowserLoop*>(user);
  if (loop.running && !loop.frame()) End(loop);
}

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
  // SDL's own listener has queued the window's hidden event by now.
  if (event->hidden) AnimationFrame(user);
  return EM_FALSE;
}

}  // namespace

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish) {
  BrowserLoop* loop = TheLoop();
  loop->frame = std::move(frame);
  loop->finish = std::move(finish);
  emscripten_set_visibilitychange_callback(loop, EM_FALSE, VisibilityChanged);
  // main() returns next: the page can tell that from a run that ended early.
  EM_ASM({ Module.frameLoopRunning = true; });
  // 0 frames per second: the browser's animation frames.
  emscripten_set_main_loop_arg(AnimationFrame, loop, 0, EM_FALSE);
  return 0;
}

#else

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish) {
  while (frame()) {
  }
  return finish();
}

#endif

}  // namespace engine
