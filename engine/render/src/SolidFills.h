// SolidFills: blended fills of a software renderer made as copies. SDL's
// software renderer blends a filled rectangle pixel by pixel through its
// general blender (a full-screen dimmer costs most of a millisecond); a copy
// of an opaque picture of the colour, faded by its alpha, goes through the
// blitter SDL keeps for exactly that. The pictures are strips as wide as the
// output, one per colour in use (a few are kept), laid row after row down
// the rectangle.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

namespace engine {

class SolidFills {
 public:
  SolidFills() = default;
  ~SolidFills();
  SolidFills(const SolidFills&) = delete;
  SolidFills& operator=(const SolidFills&) = delete;

  // Fills `rect` (output pixels, as SDL_RenderFillRectF would place it) with
  // `colour` blended over what is there; false when it cannot (then fill it
  // the usual way). Honours the renderer's clip rectangle.
  bool Fill(SDL_Renderer* renderer, const SDL_FRect& rect, SDL_Color colour);
  // Destroys the strips (before their renderer goes).
  void Release();

 private:
  struct Strip {
    SDL_Texture* texture = nullptr;
    Uint32 rgb = 0;
    int width = 0;
    int64_t lastUse = 0;
  };
  SDL_Texture* StripFor(SDL_Renderer* renderer, SDL_Color colour, int width);
  std::array<Strip, 4> strips_{};
  int64_t uses_ = 0;
};

}  // namespace engine
