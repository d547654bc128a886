// Fonts: the game's typefaces, each opened once per pixel size and run (the
// engine context closes them as the run ends). Which file a face is drawn
// from is the FontRegistry's answer.
#pragma once

#include <SDL_ttf.h>

#include "engine/ui/FontRegistry.h"

namespace engine {

class Fonts {
 public:
  // `face` for a type size of `pixelSize` output pixels (opened at the face's
  // size scale times that), or nullptr when it cannot be opened (logged).
  static TTF_Font* Get(FontFace face, int pixelSize);
  // Closes every font the run opened.
  static void CloseAll();
};

}  // namespace engine
