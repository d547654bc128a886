// HealedCopy: replaces a damaged preferences file with a healed one in steps
// that a kill at any moment cannot turn into a loss.
//
// Contract: Build writes every readable value into "<path>.healing" (one
// transaction, synced, no side file) and only then renames it to
// "<path>.healed": a file under that name is always complete. PutInPlace sets
// the damaged file aside (DamagedFile) and renames the healed copy to `path`.
// A process killed before the rename to ".healed" leaves the damaged file at
// the path untouched (the next launch heals it again); one killed after it
// leaves a complete copy that FinishCutShort, at the next open, puts in place.
// Each rename is followed by a sync of the folder, so the order holds across a
// power loss too.
#pragma once

#include <map>
#include <string>

#include "engine/prefs/StoredValue.h"

namespace engine {

class HealedCopy {
 public:
  // Writes `values` (those of the wrong type skipped) into a complete copy
  // beside `path`; SQLITE_OK, or the failure with `error` set.
  static int Build(const std::string& path, const std::map<std::string, StoredValue>& values, std::string& error);
  // Moves whatever is at `path` aside (its new name in `aside`, "" if nothing
  // was there) and renames the complete copy to `path`; false with `error` set.
  static bool PutInPlace(const std::string& path, std::string& aside, std::string& error);
  // At open: finishes a heal that a kill cut short. False when there was none;
  // true with `aside` or `error` set when there was one.
  static bool FinishCutShort(const std::string& path, std::string& aside, std::string& error);
};

}  // namespace engine
