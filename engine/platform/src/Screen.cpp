#include "engine/platform/Screen.h"

#include <SDL.h>

namespace engine {
namespace {
std::optional<float> g_override;
}  // namespace

float ScreenDpi() {
  if (g_override) return *g_override;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetNumVideoDisplays() < 1) return 0;
  float diagonal = 0;
  if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) != 0) return 0;
  return diagonal > 0 ? diagonal : 0;
}

void SetScreenDpiOverride(std::optional<float> dpi) { g_override = dpi; }

}  // namespace engine
