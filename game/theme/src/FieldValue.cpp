/*
 * Reads a theme value as one wanted kind: its kind's name, its text, a color or a texture. Text of
 * another kind gives none, while a color or texture of another kind raises an error that carries
 * the field's name.
 */
#include "game/theme/FieldValue.h"

namespace Quillon::GameConstructor {
namespace {

// Merges several lambdas into one callable, so std::visit picks the branch by the type held. An
// alternative that no lambda accepts stops the build.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

std::string FieldKindName(const FieldValue& value) {
  return std::visit(Overloaded{
                        [](const std::string&) { return "text"; },
                        [](float) { return "float"; },
                        [](bool) { return "flag"; },
                        [](const std::shared_ptr<engine::AudioClip>&) { return "sound clip"; },
                        [](const AssetRef&) { return "asset"; },
                        [](const engine::Color&) { return "color"; },
                        [](const OrbisColorCollection&) { return "color collection"; },
                        [](const OrbisObjectCollection&) { return "object collection"; },
                        [](const SpriteArray&) { return "sprite array"; },
                    },
                    value);
}

std::optional<std::string> TextOf(const FieldValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return std::nullopt;
}

// A single color is returned as it is and a collection gives its first color; an empty collection
// gets its own message, since its kind is right.
engine::Color ColorOf(const FieldValue& value, const std::string& field) {
  if (const auto* color = std::get_if<engine::Color>(&value)) return *color;
  if (const auto* colors = std::get_if<OrbisColorCollection>(&value)) {
    if (colors->collection.empty()) {
      throw GameConstructorError(field, "Theme field \"" + field + "\" is an empty color collection");
    }
    return colors->collection.front();
  }
  throw GameConstructorError(field, "Can not get color value");
}

const engine::Texture* TextureOf(const FieldValue& value, const std::string& field) {
  // A value of another kind raises here, before the checks on the asset itself.
  const AssetRef asset = ValueAs<AssetRef>(value, field);
  if (asset.IsNone()) return nullptr;
  if (!asset.IsTexture()) {
    throw GameConstructorError(field, "Theme field \"" + field + "\" holds the sprite \"" + asset.name +
                                          "\", not a texture");
  }
  return asset.texture;
}

}  // namespace Quillon::GameConstructor
