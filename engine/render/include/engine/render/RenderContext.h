// RenderContext: what a Renderable draws with during one frame. It maps canvas
// space (1080 x 1920 reference pixels) and world space (through the main
// camera) onto the output's letterboxed 9:16 viewport.
//
// Every draw of a frame goes through it, so it counts them: one per SDL draw
// call, credited to the renderable being drawn (the Renderer names it) and
// shown to an observer when one is set (tests, benchmarks). A blended draw
// that would leave no mark (alpha 0 after rounding) is not issued at all.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Camera;
class Renderable;
class SolidFills;
class Texture;

// One SDL draw call of a frame. `source` is the renderable that issued it,
// nullptr for the renderer's own (clearing, the letterbox, the view's fill).
struct DrawCall {
  enum class Kind { Clear, Fill, Copy, Mesh };
  Kind kind = Kind::Copy;
  const Renderable* source = nullptr;
};
using DrawObserver = std::function<void(const DrawCall&)>;

// Room for a mesh being put together during a draw, kept from frame to frame
// by its owner so drawing allocates nothing once it has grown.
struct MeshScratch {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

class RenderContext {
 public:
  RenderContext(SDL_Renderer* renderer, int outputWidth, int outputHeight, const Camera* camera);

  SDL_Renderer* sdl() const { return renderer_; }
  // The renderer draws in software (copies cost per pixel, stretches more).
  bool software() const { return software_; }
  // Frames drawn before this one (the Renderer sets it; 0 elsewhere).
  int64_t frame() const { return frame_; }
  void SetFrame(int64_t frame) { frame_ = frame; }
  // Storage for a mesh put together in one draw (emptied by the user), the
  // renderer's when it set one (SetMeshScratch), else this context's own.
  MeshScratch& meshScratch() const { return scratch_ ? *scratch_ : ownScratch_; }
  void SetMeshScratch(MeshScratch* scratch) { scratch_ = scratch; }
  // The renderer's way to blend large fills cheaply (nullptr: none).
  void SetSolidFills(SolidFills* fills) { fills_ = fills; }

  // Fills `rect` (output pixels) with `colour` blended over what is there;
  // counted as one draw. A large see-through fill on a software renderer is
  // made as copies (SolidFills), which blend several times faster.
  void FillBlended(const SDL_FRect& rect, SDL_Color colour) const;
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

  // Draw calls issued through this context so far.
  int draws() const { return draws_; }
  // The renderable whose draws follow (nullptr: the renderer's own).
  void SetSource(const Renderable* source) { source_ = source; }
  // Shown every draw call from now on; nullptr stops it. Not owned.
  void SetObserver(const DrawObserver* observer) { observer_ = observer; }
  // Counts one draw call issued directly with SDL (a mesh, a clear).
  void NoteDraw(DrawCall::Kind kind) const;

  void FillCanvasRect(const Rect& canvasRect, Color color) const;
  // Draws `texture` into the canvas rectangle, tinted by `color`, rotated by
  // `degrees` clockwise on screen about its centre.
  void DrawTexture(SDL_Texture* texture, const Rect& canvasRect, Color color, float degrees = 0) const;
  // Draws `texture` centred on a world point with a world size.
  void DrawTextureWorld(SDL_Texture* texture, Vec3 center, Vec2 worldSize, Color color, float degrees = 0) const;
  // As DrawTextureWorld, blended as `blend` (SDL_BLENDMODE_ADD for glow,
  // SDL_BLENDMODE_NONE for an opaque picture at full alpha) and mirrored top
  // to bottom when `flipY`; the texture keeps its own blend mode.
  void DrawTextureWorldBlended(SDL_Texture* texture, Vec3 center, Vec2 worldSize, Color color, float degrees,
                               SDL_BlendMode blend, bool flipY = false) const;
  // The same for a texture of the texture cache: on a software renderer an
  // unturned, unflipped draw at a size other than the picture's copies the
  // picture stretched to that size (Texture::DrawnAt): SDL would stretch a
  // tinted copy through a temporary picture made for every draw.
  void DrawTextureWorldBlended(const Texture& texture, Vec3 center, Vec2 worldSize, Color color, float degrees,
                               SDL_BlendMode blend, bool flipY = false) const;
  // On a software renderer, the texture holding `texture`'s picture stretched
  // to the size SDL's copy truncates `dst` (output pixels) to
  // (Texture::DrawnAt); `dst` then takes that size and `part` is the source
  // to copy one to one. nullptr, `dst` untouched, when there is none: copy
  // the texture itself stretched.
  SDL_Texture* AtDrawnSize(const Texture& texture, SDL_FRect& dst, SDL_Rect& part, bool fullAlpha) const;

 private:
  void CopyBlended(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dst, Color color, float degrees, SDL_BlendMode blend,
                   bool flipY) const;
  SDL_FRect WorldRect(Vec3 center, Vec2 size) const;
  SDL_Renderer* renderer_;
  const Camera* camera_;
  SDL_Rect viewport_;
  float scale_;
  bool software_ = false;
  int64_t frame_ = 0;
  MeshScratch* scratch_ = nullptr;
  SolidFills* fills_ = nullptr;
  mutable MeshScratch ownScratch_;
  mutable int draws_ = 0;
  const Renderable* source_ = nullptr;
  const DrawObserver* observer_ = nullptr;
};

// Letterboxed 9:16 viewport of an output of the given size.
SDL_Rect LetterboxViewport(int outputWidth, int outputHeight);

}  // namespace engine
