// SyncFolder: makes the creations and renames in the folder holding `path`
// reach the disk (a sync of the folder itself); a folder that cannot be
// opened is left as it is.
#pragma once

#include <string>

namespace engine {

void SyncFolderOf(const std::string& path);

}  // namespace engine
