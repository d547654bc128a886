// DesktopWindow: the game's window on the desktop - opened where the player
// left it, borderless fullscreen on F11 or Alt+Enter, high-density aware.
//
// Contract:
// - Geometry (position, size, fullscreen) lives in the preference store under
//   the Window* keys and is written when the player toggles fullscreen, when
//   the window loses focus and when it closes. A remembered position that no
//   display shows any more, or a size larger than the display, is not used:
//   the window then opens centred at the size asked for, made smaller (same
//   shape) when that does not fit the display, unless the size was given.
// - Fullscreen is the desktop's own mode (borderless, no mode switch); the
//   windowed size and position are kept while fullscreen and come back with
//   the next toggle.
// - The window asks for high-density pixels (SDL_WINDOW_ALLOW_HIGHDPI); its
//   renderer then works in output pixels, which may exceed window points.
#pragma once

#include <SDL.h>

namespace engine {

struct WindowGeometry {
  int x = 0, y = 0;           // desktop points, top-left of the client area
  int width = 540, height = 960;
  bool fullscreen = false;
};

class DesktopWindow {
 public:
  // Preference keys of the remembered geometry.
  static constexpr const char* kKeyX = "WindowX";
  static constexpr const char* kKeyY = "WindowY";
  static constexpr const char* kKeyWidth = "WindowWidth";
  static constexpr const char* kKeyHeight = "WindowHeight";
  static constexpr const char* kKeyFullscreen = "WindowFullscreen";
  static constexpr int kMinWidth = 180, kMinHeight = 320;

  // Opens the window with the remembered geometry; `width` x `height`
  // centred when nothing usable is remembered or when `sizeGiven` (the
  // command line named a size, which then wins over the remembered one).
  DesktopWindow(const char* title, int width, int height, bool sizeGiven);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Window* sdl() const { return window_; }
  // Shows `icon` as the window's icon (SDL copies it).
  void SetIcon(SDL_Surface& icon);
  bool fullscreen() const;
  void SetFullscreen(bool on);
  // The geometry as it would be remembered now (windowed values while fullscreen).
  WindowGeometry geometry() const;

  // F11 and Alt+Enter toggle fullscreen; true when the key was one of them.
  bool HandleKey(const SDL_KeyboardEvent& key);
  // Keeps track of the windowed geometry; saves it when focus goes.
  void HandleWindowEvent(const SDL_WindowEvent& event);
  // Writes the geometry to the preference store.
  void Save() const;

  // The remembered geometry, or nullopt-like `false` when none is stored.
  static bool Remembered(WindowGeometry& out);

 private:
  void RememberWindowed();

  SDL_Window* window_ = nullptr;
  WindowGeometry windowed_;
};

}  // namespace engine
