// Texture: one picture on the GPU side of an SDL_Renderer, with its size.
//
// A Texture belongs to the renderer it was made on and must be released
// before that renderer is destroyed (SDL frees a renderer's textures with it).
// Textures are made in the renderer's preferred pixel format (a software
// renderer's target format, so copies need no conversion), with alpha
// blending and smooth (linear) scaling; drawing can switch a single draw to
// additive blending (RenderContext). A texture
// knows whether every one of its pixels is opaque, so such a picture can be
// copied without blending.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class ScaledCopies;

// Owning handle of an SDL_Surface.
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class Texture {
 public:
  // Uploads `surface` to `renderer`; throws std::runtime_error naming `name`
  // and SDL's reason when that fails.
  Texture(SDL_Renderer* renderer, SDL_Surface& surface, const std::string& name = "texture");
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  Texture(Texture&& other) noexcept;
  Texture& operator=(Texture&& other) noexcept;

  SDL_Texture* sdl() const { return texture_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // Size in texture pixels.
  int width() const { return width_; }
  int height() const { return height_; }
  // Every pixel fully opaque (a table's art): drawn at full alpha it may
  // replace what is under it instead of blending over it.
  bool opaque() const { return opaque_; }
  // What to copy one to one for a draw of w x h pixels in frame `frame` on a
  // software renderer, at full alpha or not: a texture holding this picture
  // stretched to that size in its top-left corner (kept for sizes drawn at
  // on several frames in a row); nullptr when it cannot be made (stretch
  // sdl() instead). At its own size that is sdl() itself until the picture
  // has been drawn stretched; from then on it is a copy at its own size, made
  // once: SDL's software renderer maps a picture anew (allocating) each time
  // it goes from being stretched to being copied one to one, so the picture
  // itself is then only stretched and its copy only copied.
  SDL_Texture* DrawnAt(int w, int h, int64_t frame, bool fullAlpha) const;
  // Lets go of the stretched copies not drawn since frame `frame` - `unused`.
  void TrimDrawnAt(int64_t frame, int64_t unused) const;
  // Pixels held in its stretched copies (and the scratch they are drawn in).
  int64_t DrawnAtPixels() const;
  // Gives up the SDL texture without destroying it (its renderer is gone and
  // took the texture with it, or will).
  SDL_Texture* Detach();

 private:
  void Release();
  // The copy at its own size (see DrawnAt), made on first use; sdl() when it cannot be made.
  SDL_Texture* OwnSizeCopy() const;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  bool opaque_ = false;
  mutable std::unique_ptr<ScaledCopies> scaled_;  // made on the first DrawnAt
  mutable SDL_Texture* ownSize_ = nullptr;         // OwnSizeCopy
  mutable int64_t drawnFrame_ = 0;                 // the last frame of a DrawnAt
};

// The first pixel format `renderer` lists (its own, fastest to copy) with or
// without an alpha channel; SDL_PIXELFORMAT_UNKNOWN when it lists none.
Uint32 PreferredTextureFormat(SDL_Renderer* renderer, bool alpha);

// True when every pixel of `surface` has full alpha (or its format has none).
bool IsOpaque(SDL_Surface& surface);

}  // namespace engine
