// DebugOverlay: the immediate-mode debug overlay (Dear ImGui) over the game,
// present only when the program runs with --debug-overlay.
//
// Contract:
// - Without a DebugOverlay nothing of ImGui runs: there is no ImGui context
//   and no component's OnOverlay is ever called. At most one overlay exists
//   at a time.
// - Once attached to a renderer, each frame:
//   * at the start of the frame (BeginFrame, which must run before the event
//     system's) it takes the queued pointer events, feeds one pointer to
//     ImGui (the first that goes down; a finger or the mouse) and starts the
//     ImGui frame. A press that lands on an overlay window belongs to the
//     overlay: that press's down, moves and up are held back from the game.
//     Every other pointer event goes on to the event system unchanged.
//   * in the renderer's overlay pass (after the interface, before the frame
//     is presented) it draws its "Engine" window, calls Engine::SendOverlay()
//     so components draw their windows, and renders ImGui into the frame. A
//     component that leaves a window or tree open is logged and closed. A
//     picture taken between frames (a screenshot) shows the same overlay.
// - ImGui works in output pixels: (0, 0) is the top-left of the renderer's
//   output, letterbox bars included ("screen pixels").
// - Headless (a software renderer on a surface) it needs no window or video
//   device; with a window it also uses ImGui's SDL2 platform backend for the
//   keyboard, the mouse wheel, the clipboard and cursor shapes, and shows the
//   hover of the window's mouse.
// - Destroy it after the engine's last frame (or after removing it from the
//   engine's systems) and before its renderer, which owns its font texture.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

struct ImGuiContext;

namespace engine {

class Renderer;
class RenderContext;
class SceneObject;
class Scene;

class DebugOverlay : public EngineSystem {
 public:
  // Creates the ImGui context; throws std::logic_error if an overlay exists.
  DebugOverlay();
  ~DebugOverlay() override;
  DebugOverlay(const DebugOverlay&) = delete;
  DebugOverlay& operator=(const DebugOverlay&) = delete;

  // Draws into `renderer` from now on (installs its overlay pass). Once only.
  void Attach(Renderer& renderer);

  // Start of the frame: pointer events, then the ImGui frame.
  void BeginFrame() override;

  // A window event for ImGui (keys, text, the mouse wheel, focus); pointer
  // presses and moves reach it through the input queue instead. True when
  // ImGui wants the event for itself.
  bool ProcessEvent(const SDL_Event& event);

  // True while the pointer ImGui follows is pressed on an overlay window.
  bool capturingPointer() const { return followed_.has_value() && pressOwned_; }

 private:
  void TakePointerEvents();
  void FeedPointer();
  void DrawPass(RenderContext& context);
  void DrawEngineWindow();
  void DrawSceneTree(const char* label, Scene& scene, bool openByDefault);
  void DrawObject(SceneObject& object);
  Vec2 CanvasToOutput(Vec2 canvasPoint) const;
  // The window's mouse in output pixels, while it is over the window.
  std::optional<Vec2> WindowMouse() const;

  ImGuiContext* context_ = nullptr;
  Renderer* renderer_ = nullptr;
  SDL_Window* window_ = nullptr;  // set when the platform backend runs
  bool frameOpen_ = false;

  // The pointer ImGui follows, from its press until its release.
  std::optional<int> followed_;
  bool pressOwned_ = false;        // that press landed on an overlay window
  bool imguiDown_ = false;         // the button state ImGui is given
  bool releaseNextFrame_ = false;  // pressed and released in one frame
  bool releasedThisFrame_ = false;
  Vec2 pointer_{};                 // output pixels
};

}  // namespace engine
