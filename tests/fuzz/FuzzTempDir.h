// One scratch folder per fuzzing process, emptied before each input.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace Quillon::Glidepuck::Fuzz {

inline const std::filesystem::path& FreshTempDir() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path d = std::filesystem::temp_directory_path() /
                              ("glidepuck-fuzz-" + std::to_string(::getpid()));
    return d;
  }();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace Quillon::Glidepuck::Fuzz
