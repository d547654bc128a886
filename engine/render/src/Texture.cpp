#include "engine/render/Texture.h"

#include <stdexcept>
#include <utility>

namespace engine {

Texture::Texture(SDL_Renderer* renderer, SDL_Surface& surface, const std::string& name) : renderer_(renderer) {
  if (!renderer) throw std::runtime_error("Cannot make the texture \"" + name + "\": there is no renderer.");
  texture_ = SDL_CreateTextureFromSurface(renderer, &surface);
  if (!texture_) {
    throw std::runtime_error("Cannot make the texture \"" + name + "\": " + SDL_GetError());
  }
  width_ = surface.w;
  height_ = surface.h;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
}

Texture::~Texture() { Release(); }

Texture::Texture(Texture&& other) noexcept
    : renderer_(std::exchange(other.renderer_, nullptr)),
      texture_(std::exchange(other.texture_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

Texture& Texture::operator=(Texture&& other) noexcept {
  if (this != &other) {
    Release();
    renderer_ = std::exchange(other.renderer_, nullptr);
    texture_ = std::exchange(other.texture_, nullptr);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
  }
  return *this;
}

SDL_Texture* Texture::Detach() {
  renderer_ = nullptr;
  return std::exchange(texture_, nullptr);
}

void Texture::Release() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

}  // namespace engine
