#include "engine/ui/FontRegistry.h"

#include <filesystem>
#include <map>
#include <utility>

#include "engine/core/AssetPaths.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The roles' files; the build's font install step copies the same files into an installation.
const FontFile kFiles[] = {
    {"display", "BebasNeue-Bold.otf", "fonts-bebas-neue", "opentype/bebas-neue", 1.3f},
    {"body", "Comfortaa-Bold.ttf", "fonts-comfortaa", "truetype/comfortaa"},
    {"body light", "Comfortaa-Regular.ttf", "fonts-comfortaa", "truetype/comfortaa"},
    {"symbols", "DejaVuSans-Bold.ttf", "fonts-dejavu-core", "truetype/dejavu"},
};

// The run's answers, so a missing face is reported once however many sizes open it.
struct FoundFonts {
  std::map<std::pair<FontFace, std::string>, std::string> paths;
};

bool IsFile(const std::string& path) {
  std::error_code ignored;
  // The error_code overload reports failure as false instead of throwing, so a path that can't be
  // examined counts as absent.
  return std::filesystem::is_regular_file(path, ignored);
}

std::string FirstExisting(const std::vector<std::string>& candidates) {
  for (const std::string& path : candidates) {
    if (IsFile(path)) return path;
  }
  return {};
}

std::string Joined(const std::vector<std::string>& paths) {
  std::string out;
  for (const std::string& p : paths) out += (out.empty() ? "" : ", ") + p;
  return out;
}

std::string Look(FontFace face, const std::string& systemRoot) {
  const FontFile& file = FontRegistry::File(face);
  const std::vector<std::string> candidates = FontRegistry::Candidates(face, systemRoot);
  if (std::string found = FirstExisting(candidates); !found.empty()) return found;
  const std::string missing = std::string("The ") + file.role + " font " + file.file + " is not installed (looked in " +
                              Joined(candidates) + "; it comes with the Debian package " + file.package + ")";
  // Symbols is itself the fallback, so there is nothing further to try.
  if (face == FontFace::Symbols) {
    Log::Error(missing + "; no text can be drawn.");
    return {};
  }
  const std::string fallback = FirstExisting(FontRegistry::Candidates(FontFace::Symbols, systemRoot));
  if (fallback.empty()) {
    Log::Error(missing + ", nor is the fallback font " + FontRegistry::File(FontFace::Symbols).file + "; no text can be drawn.");
  } else {
    Log::Error(missing + "; its text is drawn in " + fallback + " instead.");
  }
  return fallback;
}

}  // namespace

// The face's value is the index into kFiles, so the table's order must match the enum's.
const FontFile& FontRegistry::File(FontFace face) { return kFiles[static_cast<size_t>(face)]; }

std::vector<std::string> FontRegistry::Candidates(FontFace face, const std::string& systemRoot) {
  const FontFile& file = File(face);
  std::vector<std::string> paths;
  try {
    paths.push_back(AssetPaths::Resolve(std::string("fonts/") + file.file));
  } catch (const AssetError&) {
    // No assets folder: the system's fonts alone.
  }
  // With systemRoot "/usr/share/fonts", Body gives
  // "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf".
  paths.push_back(systemRoot + "/" + file.folder + "/" + file.file);
  return paths;
}

std::string FontRegistry::Path(FontFace face, const std::string& systemRoot) {
  EngineContext* context = EngineContext::Find();
  // Without a context nothing is remembered, so each call searches the disk and may log again.
  if (!context) return Look(face, systemRoot);
  auto& paths = context->Get<FoundFonts>().paths;
  const auto key = std::make_pair(face, systemRoot);
  if (auto it = paths.find(key); it != paths.end()) return it->second;
  // Fallback and empty results are stored too, so a font installed later is not noticed until
  // Reset.
  return paths[key] = Look(face, systemRoot);
}

void FontRegistry::Reset() {
  if (FoundFonts* found = EngineContext::PeekCurrent<FoundFonts>()) found->paths.clear();
}

}  // namespace engine
