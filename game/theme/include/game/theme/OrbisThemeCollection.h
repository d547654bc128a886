// OrbisThemeCollection: one named theme offered by the content tool, with a
// preview picture.
#pragma once

#include <string>

#include "game/theme/AssetRef.h"

namespace Quillon::GameConstructor {

struct OrbisThemeCollection {
  std::string name;
  AssetRef preview;

  // Always empty text: themes are told apart by name.
  std::string GetId() const { return {}; }
  std::string GetName() const { return name; }
  // `preview` when it is a sprite, else nullptr.
  const AssetRef* GetPreview() const { return preview.IsSprite() ? &preview : nullptr; }
  bool operator==(const OrbisThemeCollection&) const = default;
};

}  // namespace Quillon::GameConstructor
