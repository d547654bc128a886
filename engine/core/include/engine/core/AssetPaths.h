// AssetPaths: the one place that knows where the program's assets folder is.
//
// Contract: the folder is, in order, the one given with Use (the program's
// --assets DIR), else `assets/` next to the program, else the installed data
// folder (<prefix>/share/<program> beside <prefix>/bin/<program>). It is found
// on first need and kept for the run; nothing is compiled in but the installed
// folder's place relative to the program, so a copy of an installation works
// wherever it is moved. When no candidate exists the error names every place
// looked at. Every asset path of the game comes from Resolve.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The assets folder is missing; what() names where it was looked for.
class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AssetPaths {
 public:
  // Uses `dir` as the assets folder from now on; throws AssetError when it is
  // not a folder ("the assets folder "x" given with --assets does not exist").
  static void Use(const std::string& dir);
  // The assets folder (no trailing slash); throws AssetError when none is found.
  static const std::string& Root();
  // Root()/relative, e.g. Resolve("match.json").
  static std::string Resolve(std::string_view relative);
  // The folders looked at when none was given, in order: next to the program,
  // then the installed data folder.
  static std::vector<std::string> Candidates();
  // Forgets the folder found or given, so the next Root() looks again.
  static void Reset();
};

}  // namespace engine
