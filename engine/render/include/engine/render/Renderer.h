// Renderer: draws the frame with SDL_Renderer into a window or, headless, into
// an off-screen surface (software rendering, no video device needed).
//
// Each frame: the whole output black, the letterbox bars as the main camera
// describes them (a soft backdrop and the view's glow spilling into them), the
// 9:16 viewport in the camera's background colour, world renderables,
// interface renderables, the interface passes, then the overlay pass. What an
// opaque world picture covering the whole view would hide (the world under
// it, the view's fill, the clear when the view is the output) is not drawn.
// Screenshots read the pixels of a frame rendered on request, before it is
// presented. Every draw call is counted (RenderContext) and can be observed.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderable.h"

namespace engine {

class Camera;
class RenderContext;
class SolidFills;

class Renderer : public EngineSystem {
 public:
  // Headless: an off-screen surface of width x height pixels.
  Renderer(int width, int height);
  // Windowed: renders into `window` (not owned).
  explicit Renderer(SDL_Window* window);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The renderer added to the running engine, or nullptr.
  static Renderer* Current();

  void Render() override;
  // Renders the current state and writes it as a PNG; false (logged) on failure.
  bool SaveScreenshot(const std::string& path);
  // Reads one output pixel of the last rendered frame (headless only; tests).
  Color32 PixelAt(int x, int y) const;

  SDL_Renderer* sdl() const { return renderer_; }
  // Presentation waits for the display's vertical sync.
  bool vsync() const;
  // Asks for presentation to wait for the vertical sync or not; false when
  // the renderer cannot change it.
  bool SetVSync(bool on);
  int outputWidth() const;
  int outputHeight() const;
  // Window pixel to canvas point, through the current letterbox.
  Vec2 PixelsToCanvas(Vec2 pixel) const;
  // Called after the interface, before presenting (the debug overlay).
  void SetOverlayPass(std::function<void(RenderContext&)> pass) { overlay_ = std::move(pass); }
  // Called after the interface and before the overlay, in the order added
  // (the menu focus frame); clipped to the 9:16 viewport like the interface.
  void AddInterfacePass(std::function<void(RenderContext&)> pass) { interfacePasses_.push_back(std::move(pass)); }
  // Frames drawn so far.
  int64_t framesRendered() const { return framesRendered_; }
  // SDL draw calls the last frame issued (clears and fills included).
  int drawsLastFrame() const { return drawsLastFrame_; }
  // Seconds the last Render spent drawing, and showing the frame (0 headless).
  double lastDrawSeconds() const { return lastDrawSeconds_; }
  double lastPresentSeconds() const { return lastPresentSeconds_; }
  // Shown each draw call of every frame from now on (tests, benchmarks); an
  // empty function stops it.
  void SetDrawObserver(DrawObserver observer) { drawObserver_ = std::move(observer); }

 private:
  void Draw();
  // The bars around the 9:16 view, as the camera describes them.
  void DrawLetterbox(const RenderContext& context, const Camera& camera);
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::function<void(RenderContext&)> overlay_;
  std::vector<std::function<void(RenderContext&)>> interfacePasses_;
  int64_t framesRendered_ = 0;
  int drawsLastFrame_ = 0;
  double lastDrawSeconds_ = 0;
  double lastPresentSeconds_ = 0;
  DrawObserver drawObserver_;
  // This frame's renderables, kept for their storage.
  struct SortedRenderable {
    Ref<Renderable> renderable;
    int order;
    size_t index;
  };
  std::vector<SortedRenderable> world_;
  std::vector<Ref<Renderable>> ui_;
  MeshScratch meshScratch_;
  std::unique_ptr<SolidFills> fills_;
};

}  // namespace engine
