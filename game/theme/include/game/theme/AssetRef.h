// AssetRef: a designer's reference to a picture asset, as the theme values and
// their collections hold it. A reference is empty, a sprite (a picture an image
// or sprite renderer shows whole) or a texture (a picture used as a surface).
// The picture itself belongs to the shared texture cache; a reference only
// points at it and may carry a null texture when no renderer exists (headless
// runs), the kind and name still telling what it stands for.
#pragma once

#include <string>
#include <utility>

#include "engine/render/Texture.h"

namespace Quillon::GameConstructor {

struct AssetRef {
  enum class Kind { None, Sprite, Texture };

  Kind kind = Kind::None;
  // The asset's name as the designer sees it ("puck_neon").
  std::string name;
  // Shared, not owned; nullptr without a renderer.
  const engine::Texture* texture = nullptr;

  // A sprite asset named `name` drawing `picture`.
  static AssetRef Sprite(std::string name, const engine::Texture* picture) {
    return AssetRef{Kind::Sprite, std::move(name), picture};
  }
  // A texture asset named `name`.
  static AssetRef Texture(std::string name, const engine::Texture* picture) {
    return AssetRef{Kind::Texture, std::move(name), picture};
  }

  bool IsNone() const { return kind == Kind::None; }
  bool IsSprite() const { return kind == Kind::Sprite; }
  bool IsTexture() const { return kind == Kind::Texture; }
  bool operator==(const AssetRef&) const = default;
};

}  // namespace Quillon::GameConstructor
