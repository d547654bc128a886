// MappedLibrary: whether a shared library is mapped into this process, for
// tests of libraries the program loads on first need instead of linking.
#pragma once

#include <fstream>
#include <string>

namespace testsupport {

// True when a file whose path holds `fileName` (e.g. "/libcurl") is mapped.
inline bool LibraryMapped(const std::string& fileName) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.find(fileName) != std::string::npos) return true;
  }
  return false;
}

}  // namespace testsupport
