// TextRaster: a text set in one of the game's faces, as white pixels or as
// its measure, for labels and anything else that sizes text.
//
// Glyphs the face lacks (a star, an arrow, a tick) are set in the Symbols
// face on the same baseline, so a caption such as "▶ video" keeps its face
// for the words. A line break ("\n" or "\r\n") starts a new line under the
// last, each aligned in the width of the widest.
#pragma once

#include <SDL.h>

#include <string_view>

#include "engine/ui/FontRegistry.h"

namespace engine {

class TextRaster {
 public:
  enum class Align { Left, Center, Right };
  // The text's box at `pixelSize` output pixels: the widest line's advance
  // and the lines' height. False when no font could be opened.
  static bool Measure(FontFace face, int pixelSize, std::string_view text, int& w, int& h);
  // The text in white (its coverage in the alpha channel), ARGB8888, as big
  // as Measure says; nullptr for an empty text or when no font opens. The
  // caller frees it.
  static SDL_Surface* Render(FontFace face, int pixelSize, std::string_view text, Align align = Align::Center);
};

}  // namespace engine
