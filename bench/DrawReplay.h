// DrawReplay: a bare SDL software renderer on its own surface that reissues
// a recording (SdlDrawRecorder.h) of another renderer's frame, call for call,
// from copies of that renderer's textures. The copies are in the target's
// pixel format (what a program would make its art in) or, asked so, in each
// original texture's own format (to tell the cost of the formats apart from
// the rest). Copies are made before a replay, untimed, and made again when
// their original's pixels changed.
#pragma once

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "SdlDrawRecorder.h"

namespace bench {

class DrawReplay {
 public:
  enum class Formats { Target, Originals };

  DrawReplay(int width, int height, Formats formats) : formats_(formats) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) {
      std::fprintf(stderr, "The replay cannot make its renderer: %s\n", SDL_GetError());
      std::exit(1);
    }
  }
  ~DrawReplay() {
    for (auto& [original, copy] : copies_) SDL_DestroyTexture(copy);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  DrawReplay(const DrawReplay&) = delete;
  DrawReplay& operator=(const DrawReplay&) = delete;

  // Makes the copies `recording` needs of `game`'s textures, again for those in `changed`.
  void Prepare(SDL_Renderer* game, const Recording& recording, const std::vector<SDL_Texture*>& changed) {
    for (SDL_Texture* t : changed) {
      if (auto it = copies_.find(t); it != copies_.end()) {
        SDL_DestroyTexture(it->second);
        copies_.erase(it);
      }
    }
    textures_.resize(recording.calls.size());
    for (size_t i = 0; i < recording.calls.size(); ++i) {
      SDL_Texture* original = recording.calls[i].texture;
      textures_[i] = original ? CopyOf(game, original) : nullptr;
    }
  }

  // Reissues every call of `recording` (after Prepare) on this renderer.
  void Play(const Recording& recording) const {
    const SDL_Vertex* vertices = recording.vertices.data();
    const int* indices = recording.indices.data();
    for (size_t i = 0; i < recording.calls.size(); ++i) {
      const RecordedCall& c = recording.calls[i];
      SDL_Texture* t = textures_[i];
      const SDL_Rect* src = c.hasSrc ? &c.src : nullptr;
      const SDL_Rect* rect = c.hasDst ? &c.rect : nullptr;
      const SDL_FRect* dst = c.hasDst ? &c.dst : nullptr;
      using K = RecordedCall::Kind;
      switch (c.kind) {
        case K::Clear: SDL_RenderClear(renderer_); break;
        case K::FillRect: SDL_RenderFillRect(renderer_, rect); break;
        case K::FillRectF: SDL_RenderFillRectF(renderer_, dst); break;
        case K::Copy: SDL_RenderCopy(renderer_, t, src, rect); break;
        case K::CopyF: SDL_RenderCopyF(renderer_, t, src, dst); break;
        case K::CopyEx: {
          const SDL_Point centre{static_cast<int>(c.center.x), static_cast<int>(c.center.y)};
          SDL_RenderCopyEx(renderer_, t, src, rect, c.angle, c.hasCenter ? &centre : nullptr, c.flip);
          break;
        }
        case K::CopyExF: SDL_RenderCopyExF(renderer_, t, src, dst, c.angle, c.hasCenter ? &c.center : nullptr, c.flip); break;
        case K::Geometry:
          SDL_RenderGeometry(renderer_, t, vertices + c.firstVertex, c.vertices, c.hasSrc ? indices + c.firstIndex : nullptr,
                             c.indices);
          break;
        case K::DrawColor: SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a); break;
        case K::DrawBlendMode: SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(c.mode)); break;
        case K::TextureColorMod: SDL_SetTextureColorMod(t, c.color.r, c.color.g, c.color.b); break;
        case K::TextureAlphaMod: SDL_SetTextureAlphaMod(t, c.color.a); break;
        case K::TextureBlendMode: SDL_SetTextureBlendMode(t, static_cast<SDL_BlendMode>(c.mode)); break;
        case K::TextureScaleMode: SDL_SetTextureScaleMode(t, static_cast<SDL_ScaleMode>(c.mode)); break;
        case K::ClipRect: SDL_RenderSetClipRect(renderer_, rect); break;
        case K::Viewport: SDL_RenderSetViewport(renderer_, rect); break;
      }
    }
  }

  SDL_Surface* surface() const { return surface_; }

 private:
  // This renderer's copy of `original` (a texture of `game`), made on first use.
  SDL_Texture* CopyOf(SDL_Renderer* game, SDL_Texture* original) {
    if (auto it = copies_.find(original); it != copies_.end()) return it->second;
    Uint32 format = 0;
    int w = 0, h = 0;
    SDL_QueryTexture(original, &format, nullptr, &w, &h);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(original, &blend);
    SDL_GetTextureScaleMode(original, &scale);
    SDL_GetTextureColorMod(original, &r, &g, &b);
    SDL_GetTextureAlphaMod(original, &a);

    // The original's pixels, read from it as the render target when it is
    // one (a copy would change how SDL maps it, and so what the game's next
    // frame does), else drawn unblended into a target and read back.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    int access = SDL_TEXTUREACCESS_STATIC;
    SDL_QueryTexture(original, nullptr, &access, nullptr, nullptr);
    SDL_Texture* previous = SDL_GetRenderTarget(game);
    if (access == SDL_TEXTUREACCESS_TARGET) {
      SDL_SetRenderTarget(game, original);
      SDL_RenderReadPixels(game, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch);
      SDL_SetRenderTarget(game, previous);
      std::erase(recorder::g_changed, original);  // read, not drawn into
    } else {
      SDL_Texture* target = SDL_CreateTexture(game, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
      Uint8 dr, dg, db, da;
      SDL_GetRenderDrawColor(game, &dr, &dg, &db, &da);
      SDL_SetRenderTarget(game, target);
      SDL_SetRenderDrawColor(game, 0, 0, 0, 0);
      SDL_RenderClear(game);
      SDL_SetTextureBlendMode(original, SDL_BLENDMODE_NONE);
      SDL_SetTextureColorMod(original, 255, 255, 255);
      SDL_SetTextureAlphaMod(original, 255);
      SDL_RenderCopy(game, original, nullptr, nullptr);
      SDL_RenderReadPixels(game, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch);
      SDL_SetRenderTarget(game, previous);
      SDL_SetRenderDrawColor(game, dr, dg, db, da);
      SDL_SetTextureBlendMode(original, blend);
      SDL_SetTextureColorMod(original, r, g, b);
      SDL_SetTextureAlphaMod(original, a);
      SDL_DestroyTexture(target);
      std::erase(recorder::g_changed, target);  // gone already; its address may be the next texture's
    }

    SDL_Surface* source = pixels;
    if (formats_ == Formats::Originals && format != pixels->format->format) {
      source = SDL_ConvertSurfaceFormat(pixels, format, 0);
      SDL_FreeSurface(pixels);
    }
    SDL_Texture* copy = source ? SDL_CreateTextureFromSurface(renderer_, source) : nullptr;
    if (source) SDL_FreeSurface(source);
    if (!copy) {
      std::fprintf(stderr, "The replay cannot copy a %d x %d texture: %s\n", w, h, SDL_GetError());
      std::exit(1);
    }
    SDL_SetTextureBlendMode(copy, blend);
    SDL_SetTextureScaleMode(copy, scale);
    SDL_SetTextureColorMod(copy, r, g, b);
    SDL_SetTextureAlphaMod(copy, a);
    copies_.emplace(original, copy);
    return copy;
  }

  Formats formats_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unordered_map<SDL_Texture*, SDL_Texture*> copies_;
  std::vector<SDL_Texture*> textures_;  // the copy each call of the prepared recording uses
};

}  // namespace bench
