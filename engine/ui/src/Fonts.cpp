#include "engine/ui/Fonts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <utility>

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
  std::map<std::pair<FontFace, int>, TTF_Font*> fonts;
};
std::map<std::pair<FontFace, int>, TTF_Font*>& Cache() {
  return EngineContext::Current("the fonts").Get<OpenFonts>().fonts;
}
}  // namespace

TTF_Font* Fonts::Get(FontFace face, int pixelSize) {
  if (pixelSize < 1) pixelSize = 1;
  auto key = std::make_pair(face, pixelSize);
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("Cannot start the font library: ") + TTF_GetError());
    return cache[key] = nullptr;
  }
  const std::string path = FontRegistry::Path(face);
  if (path.empty()) return cache[key] = nullptr;  // the registry said why
  // A face drawn in the fallback face keeps the fallback's own size.
  const FontFile& file = FontRegistry::File(face);
  const bool own = path.size() >= std::strlen(file.file) && path.ends_with(file.file);
  const int openedSize = own ? std::max(1, static_cast<int>(std::lround(pixelSize * file.sizeScale))) : pixelSize;
  TTF_Font* font = TTF_OpenFont(path.c_str(), openedSize);
  if (!font) Log::Error("Cannot open the font " + path + ": " + TTF_GetError());
  return cache[key] = font;
}

void Fonts::CloseAll() {
  if (OpenFonts* open = EngineContext::PeekCurrent<OpenFonts>()) open->Close();
}

}  // namespace engine
