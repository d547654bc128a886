// Fonts: the game's typefaces at any pixel size, from a handful of open fonts
// per file for the whole run (the engine context closes them as the run
// ends). Which file a face is drawn from is the FontRegistry's answer.
//
// Sizes come and go (best-fit layout tries several, each label rasterises at
// its own): at most kOpenPerFace fonts per file stay open, and a size not
// open takes over the least recently used one, resized in place, so the
// number of open fonts and their memory stay small however many sizes a run
// asks for. A font from Get is therefore good until the next Get of the same
// file: measure or render with it at once (two faces may be held together).
#pragma once

#include <SDL_ttf.h>

#include <string>

#include "engine/ui/FontRegistry.h"

namespace engine {

class Fonts {
 public:
  // Fonts of one file open at the same time, at most.
  static constexpr int kOpenPerFace = 4;

  // `face` for a type size of `pixelSize` output pixels (opened at the face's
  // size scale times that), or nullptr when it cannot be opened (logged).
  static TTF_Font* Get(FontFace face, int pixelSize);
  // The font of the file at `path` at `pixelSize`, or nullptr (logged once per file).
  static TTF_Font* FromFile(const std::string& path, int pixelSize);
  // Fonts open now, over every file.
  static int OpenCount();
  // Fonts opened since the run began (a resize in place opens none).
  static int OpenedCount();
  // Closes every font the run opened.
  static void CloseAll();
};

}  // namespace engine
