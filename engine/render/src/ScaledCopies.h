// ScaledCopies: one texture's pixels stretched, once, to the sizes it is
// drawn at, for software renderers. SDL's software renderer stretches a
// tinted or blended copy through a temporary picture the size of the draw,
// made and freed on every call; a copy already at the drawn size goes
// straight onto the target. The stretch is SDL's own (smooth, the texture's
// scale mode), so the pixels are the ones a stretched draw gives.
//
// A size is kept once it has been asked for on ten frames in a row (a piece
// at rest, not a flash shrinking slowly); a few sizes are kept, and a kept
// one gives way to a new size only after it has gone unused for a second.
// A size that changes from frame to frame (a halo flashing after a hit) is
// stretched into a scratch texture, made once as large as needed, so nothing
// is allocated per frame either way. There are two scratches, for draws at
// full alpha and for faded ones: SDL maps a picture anew (allocating) each
// time its tint switches between the two. When a screen's opening animation
// settles, the scratch it grew in becomes the copy kept at the resting size
// (unless it is much larger), and the other scratch goes if the settling
// frames did not use it (a panel that faded in as it grew), so a panel at
// rest holds one copy, not three; a scratch otherwise stays while its
// picture is drawn (a piece's flashes in play come back to it without making
// it again).
// A picture that goes undrawn for a while (a closed screen's) lets all of
// them go (Trim).
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

namespace engine {

class ScaledCopies {
 public:
  ScaledCopies() = default;
  ~ScaledCopies();
  ScaledCopies(const ScaledCopies&) = delete;
  ScaledCopies& operator=(const ScaledCopies&) = delete;

  // A texture holding `source` (a texture of `renderer`) stretched to w x h
  // pixels in its top-left corner, for a draw in frame `frame` at full alpha
  // or not; nullptr when the renderer could not make one (draw `source`
  // stretched).
  SDL_Texture* At(SDL_Renderer* renderer, SDL_Texture* source, int w, int h, int64_t frame, bool fullAlpha);
  // Destroys every copy when the picture has not been drawn since before
  // frame `frame` - `unused` (a closed screen's): nothing is kept for what is
  // not shown.
  void Trim(int64_t frame, int64_t unused);
  // Forgets the copies without destroying them (their renderer took them).
  void Detach();
  // Pixels held in copies and scratches.
  int64_t PixelsHeld() const;

  // A render-target texture of w x h pixels in `source`'s format, blend and
  // scale mode, or nullptr (logged).
  static SDL_Texture* Make(SDL_Renderer* renderer, SDL_Texture* source, int w, int h);
  // Draws `source` stretched to w x h pixels into the top-left of `target`; false when SDL could not.
  static bool Stretch(SDL_Renderer* renderer, SDL_Texture* source, SDL_Texture* target, int w, int h);

 private:
  struct Slot {
    int w = 0, h = 0;
    SDL_Texture* copy = nullptr;
    int64_t lastFrame = -2;
    int frames = 0;  // frames in a row it was asked for
  };
  // A slot for a new size, or nullptr while every slot is needed.
  Slot* Claim(int64_t frame);
  std::array<Slot, 6> slots_{};
  struct Scratch {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    int64_t lastFrame = 0;  // the last frame drawn through it
  };
  // Destroys the scratches not drawn through in the frames a size takes to
  // settle, before `frame` (when a size has settled into a kept copy).
  void ReleaseIdleScratches(int64_t frame);
  // `scratch`, given up as the copy of a size settled at w x h, when it is
  // large enough and not much larger; nullptr otherwise.
  static SDL_Texture* Adopt(Scratch& scratch, int w, int h);

  std::array<Scratch, 2> scratch_{};  // faded draws, full-alpha draws
  int64_t lastDrawn_ = 0;
};

}  // namespace engine
