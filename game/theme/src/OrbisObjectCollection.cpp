/*
 * Reads an asset collection by position: the first entry supplies the name and the icon, the
 * second the texture.
 */
#include "game/theme/OrbisObjectCollection.h"

#include <stdexcept>

namespace Quillon::GameConstructor {

std::string OrbisObjectCollection::GetId() const { return kId; }

std::string OrbisObjectCollection::GetName() const {
  if (collection.empty()) throw std::out_of_range("OrbisObjectCollection has no asset to name it by");
  return collection.front().name;
}

// Unlike GetName, an empty collection gives null here. The pointer refers into the collection, so
// changing the collection can invalidate it.
const AssetRef* OrbisObjectCollection::GetIcon() const {
  if (collection.empty() || !collection.front().IsSprite()) return nullptr;
  return &collection.front();
}

const engine::Texture* OrbisObjectCollection::GetTexture() const {
  // Too few entries raise, while a second entry that is no texture gives null.
  if (collection.size() < 2) {
    throw std::out_of_range("OrbisObjectCollection has " + std::to_string(collection.size()) +
                            " asset(s); its texture is the second");
  }
  if (!collection[1].IsTexture()) return nullptr;
  return collection[1].texture;
}

}  // namespace Quillon::GameConstructor
