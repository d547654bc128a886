// PngFile: writes a picture in memory as a PNG file (screenshots), with
// stb's PNG writer compiled in. No image library is linked for it, so the
// program maps none of the codecs SDL_image would bring (TIFF, JPEG, WebP,
// JBIG and LERC, about 0.5 MB resident in every run).
#pragma once

#include <SDL.h>

#include <string>

namespace engine {

// Writes `picture` to `path` as an 8-bit RGBA PNG; false with `why` naming
// the fault when the picture cannot be encoded or the file written.
bool WritePng(SDL_Surface* picture, const std::string& path, std::string& why);

}  // namespace engine
