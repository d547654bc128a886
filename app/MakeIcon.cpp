// glidepuck_icon: writes the program's icon as a PNG, painted by the game's
// own art code. Run by the build: glidepuck_icon OUT.png [SIZE]
#include <SDL_image.h>

#include <cstdio>
#include <string>

#include "game/content/GameArt.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "Usage: glidepuck_icon OUT.png [SIZE]\n");
    return 2;
  }
  int size = 256;
  if (argc == 3) {
    try {
      size = std::stoi(argv[2]);
    } catch (const std::exception&) {
      size = 0;
    }
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "glidepuck_icon: SIZE must be a whole number from 16 to 1024, not \"%s\"\n", argv[2]);
      return 2;
    }
  }
  engine::SurfacePtr icon = Quillon::Glidepuck::GameArt::Icon(size);
  if (!icon || IMG_SavePNG(icon.get(), argv[1]) != 0) {
    std::fprintf(stderr, "glidepuck_icon: cannot write \"%s\": %s\n", argv[1], IMG_GetError());
    return 1;
  }
  return 0;
}
