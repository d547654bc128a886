#include "engine/ui/Fonts.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/core/AssetPaths.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// The run's open fonts, closed when the run ends (before the host stops the
// font library; a run without a host closes them as its engine goes).
struct OpenFonts {
  OpenFonts() = default;
  OpenFonts(const OpenFonts&) = delete;
  OpenFonts& operator=(const OpenFonts&) = delete;
  ~OpenFonts() { Close(); }
  void Close() {
    for (auto& [key, font] : fonts) {
      if (font) TTF_CloseFont(font);
    }
    fonts.clear();
  }
  std::map<std::pair<int, bool>, TTF_Font*> fonts;
};
std::map<std::pair<int, bool>, TTF_Font*>& Cache() { return EngineContext::Current("the fonts").Get<OpenFonts>().fonts; }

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
  if (OpenFonts* open = EngineContext::PeekCurrent<OpenFonts>()) open->Close();
}

}  // namespace engine
