#include "ScaledCopies.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Frames in a row a size is drawn at before a copy is kept at it.
constexpr int kSettledFrames = 10;
// Frames a kept copy goes undrawn before a new size may take its place.
constexpr int64_t kUnusedFrames = 60;
// How much larger than a settled size (in area, per cent over it) the
// scratch it was drawn through may be and still become its kept copy.
constexpr int64_t kAdoptSlackPercent = 25;
}  // namespace

ScaledCopies::~ScaledCopies() {
  for (Slot& slot : slots_) {
    if (slot.copy) SDL_DestroyTexture(slot.copy);
  }
  for (Scratch& scratch : scratch_) {
    if (scratch.texture) SDL_DestroyTexture(scratch.texture);
  }
}

void ScaledCopies::Trim(int64_t frame, int64_t unused) {
  if (lastDrawn_ >= frame - unused) return;
  for (Slot& slot : slots_) {
    if (slot.copy) SDL_DestroyTexture(slot.copy);
    slot = Slot{};
  }
  for (Scratch& scratch : scratch_) {
    if (scratch.texture) SDL_DestroyTexture(scratch.texture);
    scratch = Scratch{};
  }
}

void ScaledCopies::Detach() {
  for (Slot& slot : slots_) slot = Slot{};
  for (Scratch& scratch : scratch_) scratch = Scratch{};
}

SDL_Texture* ScaledCopies::At(SDL_Renderer* renderer, SDL_Texture* source, int w, int h, int64_t frame,
                              bool fullAlpha) {
  lastDrawn_ = frame;
  Slot* slot = nullptr;
  for (Slot& s : slots_) {
    if (s.w == w && s.h == h) slot = &s;
  }
  if (!slot) {
    slot = Claim(frame);
    if (slot) *slot = Slot{w, h, nullptr, frame - 2, 0};
  }
  if (slot) {
    if (slot->lastFrame != frame) {
      slot->frames = slot->lastFrame == frame - 1 ? slot->frames + 1 : 1;
      slot->lastFrame = frame;
    }
    if (slot->copy) return slot->copy;
    if (slot->frames >= kSettledFrames) {
      slot->copy = Adopt(scratch_[fullAlpha ? 1 : 0], w, h);
      if (!slot->copy) slot->copy = Make(renderer, source, w, h);
      if (slot->copy && Stretch(renderer, source, slot->copy, w, h)) {
        ReleaseIdleScratches(frame);
        return slot->copy;
      }
      if (slot->copy) SDL_DestroyTexture(slot->copy);
      slot->copy = nullptr;
    }
  }
  Scratch& scratch = scratch_[fullAlpha ? 1 : 0];
  scratch.lastFrame = frame;
  if (!scratch.texture || scratch.w < w || scratch.h < h) {
    if (scratch.texture) SDL_DestroyTexture(scratch.texture);
    scratch.w = std::max(scratch.w, w);
    scratch.h = std::max(scratch.h, h);
    scratch.texture = Make(renderer, source, scratch.w, scratch.h);
    if (!scratch.texture) scratch = Scratch{};
  }
  return scratch.texture && Stretch(renderer, source, scratch.texture, w, h) ? scratch.texture : nullptr;
}

SDL_Texture* ScaledCopies::Adopt(Scratch& scratch, int w, int h) {
  if (!scratch.texture || scratch.w < w || scratch.h < h) return nullptr;
  const int64_t area = static_cast<int64_t>(w) * h;
  if (static_cast<int64_t>(scratch.w) * scratch.h * 100 > area * (100 + kAdoptSlackPercent)) return nullptr;
  return std::exchange(scratch, Scratch{}).texture;
}

void ScaledCopies::ReleaseIdleScratches(int64_t frame) {
  for (Scratch& scratch : scratch_) {
    if (scratch.texture && scratch.lastFrame < frame - kSettledFrames) {
      SDL_DestroyTexture(scratch.texture);
      scratch = Scratch{};
    }
  }
}

int64_t ScaledCopies::PixelsHeld() const {
  int64_t pixels = 0;
  auto add = [&pixels](SDL_Texture* texture) {
    int w = 0, h = 0;
    if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0) pixels += static_cast<int64_t>(w) * h;
  };
  for (const Slot& slot : slots_) add(slot.copy);
  for (const Scratch& scratch : scratch_) add(scratch.texture);
  return pixels;
}

ScaledCopies::Slot* ScaledCopies::Claim(int64_t frame) {
  // A size only being watched gives way first; a kept copy only once it has
  // gone unused for a while (a flash passing over a piece at rest keeps it).
  Slot* watched = nullptr;
  Slot* unused = nullptr;
  for (Slot& s : slots_) {
    if (s.w == 0) return &s;
    if (!s.copy && (!watched || s.lastFrame < watched->lastFrame)) watched = &s;
    if (s.copy && s.lastFrame < frame - kUnusedFrames && (!unused || s.lastFrame < unused->lastFrame)) unused = &s;
  }
  Slot* victim = watched ? watched : unused;
  if (victim && victim->copy) SDL_DestroyTexture(victim->copy);
  if (victim) *victim = Slot{};
  return victim;
}

SDL_Texture* ScaledCopies::Make(SDL_Renderer* renderer, SDL_Texture* source, int w, int h) {
  Uint32 format = 0;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_ScaleMode scale = SDL_ScaleModeLinear;
  SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr);
  SDL_GetTextureBlendMode(source, &blend);
  SDL_GetTextureScaleMode(source, &scale);
  SDL_Texture* made = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!made) {
    Log::Warning(std::string("Cannot keep a picture at its drawn size (") + SDL_GetError() + "); it is stretched.");
    return nullptr;
  }
  SDL_SetTextureBlendMode(made, blend);
  SDL_SetTextureScaleMode(made, scale);
  return made;
}

bool ScaledCopies::Stretch(SDL_Renderer* renderer, SDL_Texture* source, SDL_Texture* target, int w, int h) {
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureBlendMode(source, &blend);
  SDL_GetTextureColorMod(source, &r, &g, &b);
  SDL_GetTextureAlphaMod(source, &a);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, target) != 0) return false;
  // Unblended and untinted, the stretch replaces every pixel of the rect with the picture's own.
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(source, 255, 255, 255);
  SDL_SetTextureAlphaMod(source, 255);
  const SDL_Rect rect{0, 0, w, h};
  const bool ok = SDL_RenderCopy(renderer, source, nullptr, &rect) == 0;
  SDL_SetTextureBlendMode(source, blend);
  SDL_SetTextureColorMod(source, r, g, b);
  SDL_SetTextureAlphaMod(source, a);
  SDL_SetRenderTarget(renderer, previous);
  return ok;
}

}  // namespace engine
