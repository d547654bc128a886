// Fonts: the game's TrueType font, opened once per pixel size and run (the
// engine context closes them as the run ends). The font file is
// assets/fonts/<name> when shipped, else the system's DejaVu Sans.
#pragma once

#include <SDL_ttf.h>

#include <string>

namespace engine {

class Fonts {
 public:
  // The bold game font at `pixelSize` output pixels, or nullptr (logged once).
  static TTF_Font* Get(int pixelSize, bool bold = true);
  // Closes every font the run opened.
  static void CloseAll();
};

}  // namespace engine
