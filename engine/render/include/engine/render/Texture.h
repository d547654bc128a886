// Texture: one picture on the GPU side of an SDL_Renderer, with its size.
//
// A Texture belongs to the renderer it was made on and must be released
// before that renderer is destroyed (SDL frees a renderer's textures with it).
// Textures are made with alpha blending and smooth (linear) scaling; drawing
// can switch a single draw to additive blending (RenderContext). A texture
// knows whether every one of its pixels is opaque, so such a picture can be
// copied without blending.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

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
  // Gives up the SDL texture without destroying it (its renderer is gone and
  // took the texture with it, or will).
  SDL_Texture* Detach();

 private:
  void Release();
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  bool opaque_ = false;
};

// True when every pixel of `surface` has full alpha (or its format has none).
bool IsOpaque(SDL_Surface& surface);

}  // namespace engine
