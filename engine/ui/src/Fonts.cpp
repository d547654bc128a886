#include "engine/ui/Fonts.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Never destroyed: a font still open at exit (a run without a host, such as a
// test) stays reachable instead of being dropped by a static destructor.
std::map<std::pair<int, bool>, TTF_Font*>& Cache() {
  static auto* cache = new std::map<std::pair<int, bool>, TTF_Font*>;
  return *cache;
}

TTF_Font* OpenFirst(const std::vector<std::string>& paths, int size) {
  for (const std::string& path : paths) {
    if (TTF_Font* font = TTF_OpenFont(path.c_str(), size)) return font;
  }
  return nullptr;
}
}  // namespace

TTF_Font* Fonts::Get(int pixelSize, bool bold) {
  if (pixelSize < 1) pixelSize = 1;
  auto key = std::make_pair(pixelSize, bold);
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("Cannot start the font library: ") + TTF_GetError());
    return cache[key] = nullptr;
  }
  // A font shipped in the assets folder wins over the system's.
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::vector<std::string> paths;
  try {
    paths.push_back(AssetPaths::Resolve(std::string("fonts/") + file));
  } catch (const AssetError&) {
  }
  paths.push_back(std::string("/usr/share/fonts/truetype/dejavu/") + file);
  TTF_Font* font = OpenFirst(paths, pixelSize);
  if (!font) Log::Error("Cannot open the game font (" + paths.back() + "): " + TTF_GetError());
  return cache[key] = font;
}

void Fonts::CloseAll() {
  for (auto& [key, font] : Cache()) {
    if (font) TTF_CloseFont(font);
  }
  Cache().clear();
}

}  // namespace engine
