#include "engine/render/Texture.h"

#include <stdexcept>
#include <utility>

#include "ScaledCopies.h"

namespace engine {

Uint32 PreferredTextureFormat(SDL_Renderer* renderer, bool alpha) {
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return SDL_PIXELFORMAT_UNKNOWN;
  for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
    const Uint32 format = info.texture_formats[i];
    if (!SDL_ISPIXELFORMAT_FOURCC(format) && SDL_ISPIXELFORMAT_ALPHA(format) == (alpha ? SDL_TRUE : SDL_FALSE)) {
      return format;
    }
  }
  return SDL_PIXELFORMAT_UNKNOWN;
}

Texture::Texture(SDL_Renderer* renderer, SDL_Surface& surface, const std::string& name) : renderer_(renderer) {
  if (!renderer) throw std::runtime_error("Cannot make the texture \"" + name + "\": there is no renderer.");
  // Made in the renderer's own format: a software renderer then copies it
  // without converting every pixel on every draw.
  const bool alpha = surface.format && (surface.format->Amask != 0 || SDL_HasColorKey(&surface));
  const Uint32 preferred = PreferredTextureFormat(renderer, alpha);
  SurfacePtr converted;
  if (preferred != SDL_PIXELFORMAT_UNKNOWN && surface.format && surface.format->format != preferred &&
      !surface.format->palette) {
    converted.reset(SDL_ConvertSurfaceFormat(&surface, preferred, 0));
  }
  texture_ = SDL_CreateTextureFromSurface(renderer, converted ? converted.get() : &surface);
  if (!texture_) {
    throw std::runtime_error("Cannot make the texture \"" + name + "\": " + SDL_GetError());
  }
  width_ = surface.w;
  height_ = surface.h;
  opaque_ = IsOpaque(surface);
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
}

bool IsOpaque(SDL_Surface& surface) {
  const SDL_PixelFormat* f = surface.format;
  if (!f || f->Amask == 0) return !(f && f->palette);  // no alpha channel: opaque (palettes: unknown)
  // Pixels are read below as 32-bit values. For other sizes false is the cautious answer, costing
  // only a blended draw.
  if (f->BytesPerPixel != 4) return false;
  if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return false;
  bool opaque = true;
  // Glows and rounded art are transparent at their corners: most pictures stop at the first row.
  for (int y = 0; y < surface.h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
    for (int x = 0; x < surface.w; ++x) {
      // Every alpha bit must be set: with a mask of 0xFF000000, the pixel 0xFEFFFFFF already makes
      // the picture not opaque.
      if ((row[x] & f->Amask) != f->Amask) {
        opaque = false;
        break;
      }
    }
  }
  if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
  return opaque;
}

Texture::~Texture() { Release(); }

Texture::Texture(Texture&& other) noexcept
    : renderer_(std::exchange(other.renderer_, nullptr)),
      texture_(std::exchange(other.texture_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      opaque_(std::exchange(other.opaque_, false)),
      scaled_(std::move(other.scaled_)),
      ownSize_(std::exchange(other.ownSize_, nullptr)),
      drawnFrame_(other.drawnFrame_) {}

Texture& Texture::operator=(Texture&& other) noexcept {
  if (this != &other) {
    Release();
    renderer_ = std::exchange(other.renderer_, nullptr);
    texture_ = std::exchange(other.texture_, nullptr);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    opaque_ = std::exchange(other.opaque_, false);
    scaled_ = std::move(other.scaled_);
    ownSize_ = std::exchange(other.ownSize_, nullptr);
    drawnFrame_ = other.drawnFrame_;
  }
  return *this;
}

SDL_Texture* Texture::DrawnAt(int w, int h, int64_t frame, bool fullAlpha) const {
  if (!texture_ || w <= 0 || h <= 0) return nullptr;
  if (w == width_ && h == height_ && !scaled_) return texture_;
  drawnFrame_ = frame;
  if (w == width_ && h == height_) return OwnSizeCopy();
  if (!scaled_) scaled_ = std::make_unique<ScaledCopies>();
  return scaled_->At(renderer_, texture_, w, h, frame, fullAlpha);
}

SDL_Texture* Texture::OwnSizeCopy() const {
  if (ownSize_) return ownSize_;
  SDL_Texture* made = ScaledCopies::Make(renderer_, texture_, width_, height_);
  if (!made) return texture_;
  if (!ScaledCopies::Stretch(renderer_, texture_, made, width_, height_)) {
    SDL_DestroyTexture(made);
    return texture_;
  }
  ownSize_ = made;
  return ownSize_;
}

void Texture::TrimDrawnAt(int64_t frame, int64_t unused) const {
  if (scaled_) scaled_->Trim(frame, unused);
  // Let go with the stretched copies: when the picture as a whole went undrawn.
  if (ownSize_ && drawnFrame_ < frame - unused) {
    SDL_DestroyTexture(ownSize_);
    ownSize_ = nullptr;
  }
}

int64_t Texture::DrawnAtPixels() const { return scaled_ ? scaled_->PixelsHeld() : 0; }

SDL_Texture* Texture::Detach() {
  if (scaled_) scaled_->Detach();
  ownSize_ = nullptr;
  renderer_ = nullptr;
  return std::exchange(texture_, nullptr);
}

void Texture::Release() {
  scaled_.reset();
  if (ownSize_) SDL_DestroyTexture(ownSize_);
  ownSize_ = nullptr;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

}  // namespace engine
