#include "engine/platform/Screen.h"

#include <SDL.h>

#include "engine/core/EngineContext.h"

namespace engine {
namespace {
// The density the run was told to report instead of asking SDL.
struct ScreenOverride {
  std::optional<float> dpi;
};
}  // namespace

float ScreenDpi() {
  if (ScreenOverride* o = EngineContext::PeekCurrent<ScreenOverride>(); o && o->dpi) return *o->dpi;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetNumVideoDisplays() < 1) return 0;
  float diagonal = 0;
  if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) != 0) return 0;
  return diagonal > 0 ? diagonal : 0;
}

void SetScreenDpiOverride(std::optional<float> dpi) {
  if (!dpi && !EngineContext::Find()) return;  // no run: nothing to clear
  EngineContext::Current("the screen").Get<ScreenOverride>().dpi = dpi;
}

}  // namespace engine
