#include "engine/host/DesktopWindow.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace engine {
namespace {

// True when some display shows at least a 64 x 64 corner of the rectangle.
bool OnSomeDisplay(const SDL_Rect& r) {
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
    SDL_Rect shown;
    if (SDL_IntersectRect(&r, &bounds, &shown) && shown.w >= 64 && shown.h >= 64) return true;
  }
  return false;
}

// The usable area of the display a point is on (the first display otherwise).
SDL_Rect UsableArea(int x, int y) {
  SDL_Rect area{0, 0, 0, 0};
  int display = 0;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    SDL_Point p{x, y};
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&p, &bounds)) display = i;
  }
  // If both queries fail the area stays 0 x 0, which the constructor reads as "size unknown" and
  // does not limit the window by.
  if (SDL_GetDisplayUsableBounds(display, &area) != 0) SDL_GetDisplayBounds(display, &area);
  return area;
}

}  // namespace

bool DesktopWindow::Remembered(WindowGeometry& out) {
  PreferenceStore& p = Prefs();
  // Width and height decide whether a geometry counts as stored; a missing position only means
  // centred.
  if (!p.HasKey(kKeyWidth) || !p.HasKey(kKeyHeight)) return false;
  out.x = p.GetInt(kKeyX, SDL_WINDOWPOS_CENTERED);
  out.y = p.GetInt(kKeyY, SDL_WINDOWPOS_CENTERED);
  out.width = p.GetInt(kKeyWidth, out.width);
  out.height = p.GetInt(kKeyHeight, out.height);
  out.fullscreen = p.GetInt(kKeyFullscreen, 0) != 0;
  return true;
}

DesktopWindow::DesktopWindow(const char* title, int width, int height, bool sizeGiven) {
  WindowGeometry wanted;
  wanted.x = wanted.y = SDL_WINDOWPOS_CENTERED;
  wanted.width = width;
  wanted.height = height;
  WindowGeometry stored;
  if (Remembered(stored)) {
    // Fullscreen is taken over even when the stored size is rejected or the command line gave one.
    wanted.fullscreen = stored.fullscreen;
    SDL_Rect where{stored.x, stored.y, stored.width, stored.height};
    // The window's centre picks the display to measure against, so a window straddling two
    // displays is judged by the one holding its middle.
    SDL_Rect area = UsableArea(stored.x + stored.width / 2, stored.y + stored.height / 2);
    bool fits = stored.width >= kMinWidth && stored.height >= kMinHeight && (area.w == 0 || stored.width <= area.w) &&
                (area.h == 0 || stored.height <= area.h);
    if (!sizeGiven && fits) {
      wanted.width = stored.width;
      wanted.height = stored.height;
      if (OnSomeDisplay(where)) {
        wanted.x = stored.x;
        wanted.y = stored.y;
      }
    }
  }
  if (!sizeGiven && wanted.x == SDL_WINDOWPOS_CENTERED) {
    // First start on a small display: the 9:16 window shrinks to fit, keeping its shape.
    SDL_Rect area = UsableArea(0, 0);
    // On a usable height of 700 the limit is 644, so 540 x 960 is scaled by about 0.67 to 362 wide
    // and about 644 high. The minimum size wins over the shape on very small displays.
    if (area.h > 0 && wanted.height > area.h * 0.92f) {
      float k = area.h * 0.92f / wanted.height;
      wanted.width = std::max(kMinWidth, static_cast<int>(wanted.width * k));
      wanted.height = std::max(kMinHeight, static_cast<int>(wanted.height * k));
    }
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(title, wanted.x, wanted.y, wanted.width, wanted.height, flags);
  if (!window_) throw std::runtime_error(std::string("Cannot open the window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
  // Has to run before fullscreen is entered, so that windowed_ holds the real placement to return
  // to.
  RememberWindowed();
  if (wanted.fullscreen) SetFullscreen(true);
}

void DesktopWindow::SetIcon(SDL_Surface& icon) { SDL_SetWindowIcon(window_, &icon); }

DesktopWindow::~DesktopWindow() {
  if (window_) SDL_DestroyWindow(window_);
}

bool DesktopWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void DesktopWindow::RememberWindowed() {
  // Keeps the desktop-sized fullscreen geometry out of windowed_, which would otherwise lose the
  // size to come back to.
  if (fullscreen()) return;
  Uint32 flags = SDL_GetWindowFlags(window_);
  // A minimised or maximised window's size is not the one to come back to.
  if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

void DesktopWindow::SetFullscreen(bool on) {
  if (on == fullscreen()) return;
  // Taken before the switch, because RememberWindowed ignores a fullscreen window. If the switch
  // fails, nothing is saved.
  if (on) RememberWindowed();
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Cannot ") + (on ? "enter" : "leave") + " fullscreen: " + SDL_GetError());
    return;
  }
  if (!on) {
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
  Save();
}

WindowGeometry DesktopWindow::geometry() const {
  WindowGeometry g = windowed_;
  g.fullscreen = fullscreen();
  return g;
}

bool DesktopWindow::HandleKey(const SDL_KeyboardEvent& key) {
  if (key.type != SDL_KEYDOWN) return false;
  SDL_Keycode k = key.keysym.sym;
  bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  if (k != SDLK_F11 && !(alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) return false;
  // Holding the key toggles once; the repeats are still reported as handled, so they do not reach
  // the game as key presses.
  if (!key.repeat) SetFullscreen(!fullscreen());
  return true;
}

void DesktopWindow::HandleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED: RememberWindowed(); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Save(); break;
    default: break;
  }
}

void DesktopWindow::Save() const {
  // Stores the windowed size even while fullscreen, so the next run can start fullscreen and still
  // leave it to the old window.
  WindowGeometry g = geometry();
  PreferenceStore& p = Prefs();
  p.SetInt(kKeyX, g.x);
  p.SetInt(kKeyY, g.y);
  p.SetInt(kKeyWidth, g.width);
  p.SetInt(kKeyHeight, g.height);
  p.SetInt(kKeyFullscreen, g.fullscreen ? 1 : 0);
}

}  // namespace engine
