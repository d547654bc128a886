// RenderContext: what a Renderable draws with during one frame. It maps canvas
// space (1080 x 1920 reference pixels) and world space (through the main
// camera) onto the output's letterboxed 9:16 viewport.
#pragma once

#include <SDL.h>

#include "engine/core/Math.h"

namespace engine {

class Camera;

class RenderContext {
 public:
  RenderContext(SDL_Renderer* renderer, int outputWidth, int outputHeight, const Camera* camera);

  SDL_Renderer* sdl() const { return renderer_; }
  const Camera* camera() const { return camera_; }
  // Output pixels per canvas pixel.
  float canvasScale() const { return scale_; }
  // The 9:16 area of the output, in output pixels.
  SDL_Rect viewport() const { return viewport_; }

  Vec2 CanvasToPixels(Vec2 canvasPoint) const;
  // Output pixel (window coordinates) to canvas point.
  Vec2 PixelsToCanvas(Vec2 pixel) const;
  Vec2 WorldToPixels(Vec3 world) const;
  // Output pixels per world unit.
  float WorldScale() const;

  void FillCanvasRect(const Rect& canvasRect, Color color) const;
  // Draws `texture` into the canvas rectangle, tinted by `color`, rotated by
  // `degrees` clockwise on screen about its centre.
  void DrawTexture(SDL_Texture* texture, const Rect& canvasRect, Color color, float degrees = 0) const;
  // Draws `texture` centred on a world point with a world size.
  void DrawTextureWorld(SDL_Texture* texture, Vec3 center, Vec2 worldSize, Color color, float degrees = 0) const;
  // As DrawTextureWorld, blended as `blend` (SDL_BLENDMODE_ADD for glow) and
  // mirrored top to bottom when `flipY`; the texture keeps its own blend mode.
  void DrawTextureWorldBlended(SDL_Texture* texture, Vec3 center, Vec2 worldSize, Color color, float degrees,
                               SDL_BlendMode blend, bool flipY = false) const;

 private:
  SDL_Renderer* renderer_;
  const Camera* camera_;
  SDL_Rect viewport_;
  float scale_;
};

// Letterboxed 9:16 viewport of an output of the given size.
SDL_Rect LetterboxViewport(int outputWidth, int outputHeight);

}  // namespace engine
