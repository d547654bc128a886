// DamagedFile: sets a damaged preferences file aside, beside it, unchanged.
//
// Contract: the file and its journal side files (-wal, -shm) are renamed to
// "<path>.broken-<YYYYMMDD-HHMMSS>" (with "-2", "-3", ... when taken); nothing
// is ever overwritten or deleted.
#pragma once

#include <string>

namespace engine {

class DamagedFile {
 public:
  // True when `path` or one of its journal side files exists.
  static bool Exists(const std::string& path);
  // Moves the file at `path` aside; the new name, or "" with `error` set.
  static std::string MoveAside(const std::string& path, std::string& error);
  // The copy of `path` most recently set aside, or "" when there is none.
  static std::string Newest(const std::string& path);
};

}  // namespace engine
