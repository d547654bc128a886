// OrbisObjectCollection: a designer's list of picture assets offered as one
// choice of a theme - an icon sprite first, a texture second.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "game/theme/AssetRef.h"

namespace Quillon::GameConstructor {

struct OrbisObjectCollection {
  // The placeholder identifier every object collection answers.
  static constexpr const char* kId = "object-collection";

  std::vector<AssetRef> collection;

  // kId, the same for every collection.
  std::string GetId() const;
  // The first asset's name; raises std::out_of_range on an empty collection.
  std::string GetName() const;
  // The first asset when it is a sprite, else nullptr (also when empty).
  const AssetRef* GetIcon() const;
  // The second asset's picture when it is a texture, else nullptr; raises
  // std::out_of_range when there is no second asset.
  const engine::Texture* GetTexture() const;
  bool operator==(const OrbisObjectCollection&) const = default;
};

}  // namespace Quillon::GameConstructor
