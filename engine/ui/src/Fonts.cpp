#include "engine/ui/Fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MappedFile.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// One open font and when it was last handed out.
struct OpenFont {
  TTF_Font* font = nullptr;
  int size = 0;
  uint64_t lastUse = 0;
};

// The run's open fonts, closed when the run ends (before the host stops the
// font library; a run without a host closes them as its engine goes).
struct OpenFonts {
  OpenFonts() = default;
  OpenFonts(const OpenFonts&) = delete;
  OpenFonts& operator=(const OpenFonts&) = delete;
  ~OpenFonts() { Close(); }
  void Close() {
    for (auto& [path, fonts] : byFile) {
      for (OpenFont& f : fonts) TTF_CloseFont(f.font);
    }
    byFile.clear();
    mapped.clear();  // after the fonts reading from them
  }
  std::map<std::string, std::vector<OpenFont>> byFile;
  // Each file's bytes, mapped once for its fonts of every size: glyphs are
  // then loaded from memory, where SDL_ttf's own file stream makes a seek
  // and a read of the file for each.
  std::map<std::string, std::unique_ptr<MappedFile>> mapped;
  std::set<std::string> failed;  // files that would not open (logged once)
  uint64_t uses = 0;
  int opened = 0;
  bool libraryFailed = false;
};
OpenFonts& Open() { return EngineContext::Current("the fonts").Get<OpenFonts>(); }

bool StartFontLibrary(OpenFonts& open) {
  if (TTF_WasInit() || TTF_Init() == 0) return true;
  if (!open.libraryFailed) Log::Error(std::string("Cannot start the font library: ") + TTF_GetError());
  open.libraryFailed = true;
  return false;
}

}  // namespace

TTF_Font* Fonts::FromFile(const std::string& path, int pixelSize) {
  pixelSize = std::max(pixelSize, 1);
  OpenFonts& open = Open();
  if (open.failed.count(path) || !StartFontLibrary(open)) return nullptr;
  std::vector<OpenFont>& fonts = open.byFile[path];
  const uint64_t now = ++open.uses;
  for (OpenFont& f : fonts) {
    if (f.size == pixelSize) {
      f.lastUse = now;
      return f.font;
    }
  }
  if (static_cast<int>(fonts.size()) >= kOpenPerFace) {
    // The least recently used size gives way: the same face, resized.
    auto oldest = std::min_element(fonts.begin(), fonts.end(),
                                   [](const OpenFont& a, const OpenFont& b) { return a.lastUse < b.lastUse; });
    if (TTF_SetFontSize(oldest->font, pixelSize) == 0) {
      oldest->size = pixelSize;
      oldest->lastUse = now;
      return oldest->font;
    }
    Log::Warning("Cannot resize the font \"" + path + "\" to " + std::to_string(pixelSize) + " px: " + TTF_GetError());
    TTF_CloseFont(oldest->font);
    fonts.erase(oldest);
  }
  std::unique_ptr<MappedFile>& bytes = open.mapped[path];
  if (!bytes) bytes = std::make_unique<MappedFile>(path);
  TTF_Font* font = nullptr;
  if (bytes->empty()) {
    font = TTF_OpenFont(path.c_str(), pixelSize);
  } else if (SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()))) {
    font = TTF_OpenFontRW(source, 1, pixelSize);
  }
  if (!font) {
    Log::Error("Cannot open the font \"" + path + "\": " + TTF_GetError());
    open.failed.insert(path);
    return nullptr;
  }
  ++open.opened;
  fonts.push_back({font, pixelSize, now});
  return font;
}

TTF_Font* Fonts::Get(FontFace face, int pixelSize) {
  pixelSize = std::max(pixelSize, 1);
  const std::string path = FontRegistry::Path(face);
  if (path.empty()) return nullptr;  // the registry said why
  // A face drawn in the fallback face keeps the fallback's own size.
  const FontFile& file = FontRegistry::File(face);
  const bool own = path.size() >= std::strlen(file.file) && path.ends_with(file.file);
  const int openedSize = own ? std::max(1, static_cast<int>(std::lround(pixelSize * file.sizeScale))) : pixelSize;
  return FromFile(path, openedSize);
}

int Fonts::OpenCount() {
  int count = 0;
  if (OpenFonts* open = EngineContext::PeekCurrent<OpenFonts>()) {
    for (const auto& [path, fonts] : open->byFile) count += static_cast<int>(fonts.size());
  }
  return count;
}

int Fonts::OpenedCount() {
  OpenFonts* open = EngineContext::PeekCurrent<OpenFonts>();
  return open ? open->opened : 0;
}

void Fonts::CloseAll() {
  if (OpenFonts* open = EngineContext::PeekCurrent<OpenFonts>()) open->Close();
}

}  // namespace engine
