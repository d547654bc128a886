#include "engine/core/AssetPaths.h"

#include <SDL.h>

#include <filesystem>
#include <optional>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The installed data folder relative to the installed program's folder, set
// by the build from the install layout (e.g. "../share/<program>").
#ifndef ENGINE_DATA_FROM_BINARY
#error "The build names the installed data folder relative to the program (ENGINE_DATA_FROM_BINARY)."
#endif

std::optional<std::string>& Chosen() {
  static std::optional<std::string> root;
  return root;
}

std::string ProgramFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return fs::current_path().string();
  std::string folder = base;
  SDL_free(base);
  return folder;
}

// Works on the text alone, without reading the disk: "/opt/bin/../share/glidepuck" becomes
// "/opt/share/glidepuck". A lone "/" keeps its slash.
std::string Tidy(const fs::path& path) {
  std::string text = path.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// The error_code overload makes an unreadable path count as no folder instead of throwing.
bool IsFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

}  // namespace

void AssetPaths::Use(const std::string& dir) {
  if (!IsFolder(dir)) throw AssetError("the assets folder \"" + dir + "\" given with --assets does not exist");
  Chosen() = Tidy(dir);
}

std::vector<std::string> AssetPaths::Candidates() {
  const fs::path program = ProgramFolder();
  return {Tidy(program / "assets"), Tidy(program / ENGINE_DATA_FROM_BINARY)};
}

// The reference points into the shared optional, so don't hold it across Reset.
const std::string& AssetPaths::Root() {
  std::optional<std::string>& root = Chosen();
  if (root) return *root;
  std::string looked;
  for (const std::string& candidate : Candidates()) {
    if (IsFolder(candidate)) return root.emplace(candidate);
    looked += (looked.empty() ? "" : ", ") + candidate;
  }
  throw AssetError("cannot find the game's assets folder (looked in " + looked + "); give it with --assets DIR");
}

std::string AssetPaths::Resolve(std::string_view relative) { return Root() + "/" + std::string(relative); }

void AssetPaths::Reset() { Chosen().reset(); }

}  // namespace engine
