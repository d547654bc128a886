// FieldValue: the current value of one theme field, typed, as the lookups by
// field name read it. The alternatives are every kind of value a theme field
// can be declared with; reading one as another kind is a GameConstructorError
// naming the field and both kinds.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "game/theme/AssetRef.h"
#include "game/theme/GameConstructorError.h"
#include "game/theme/OrbisColorCollection.h"
#include "game/theme/OrbisObjectCollection.h"

namespace Quillon::GameConstructor {

// A sprite array field: pictures shown one at a time (element 0 first).
using SpriteArray = std::vector<AssetRef>;

using FieldValue = std::variant<std::string, float, bool, std::shared_ptr<engine::AudioClip>, AssetRef, engine::Color,
                                OrbisColorCollection, OrbisObjectCollection, SpriteArray>;

// The declared kind of `value` as a designer reads it: "text", "float",
// "flag", "sound clip", "asset", "color", "color collection", "object collection",
// "sprite array".
std::string FieldKindName(const FieldValue& value);

// The kind name of the alternative T.
template <class T>
std::string FieldKindName() {
  return FieldKindName(FieldValue{std::in_place_type<T>});
}

// `value` as T; raises GameConstructorError naming `field` when it is another kind.
template <class T>
T ValueAs(const FieldValue& value, const std::string& field) {
  static_assert(std::is_constructible_v<FieldValue, std::in_place_type_t<T>>, "T is a kind of theme field");
  if (const T* typed = std::get_if<T>(&value)) return *typed;
  throw GameConstructorError(field, "Theme field \"" + field + "\" holds " + FieldKindName(value) + ", not " +
                                        FieldKindName<T>());
}

// The text of a text value, else none.
std::optional<std::string> TextOf(const FieldValue& value);

// A color value, or the first color of a color collection. Raises
// GameConstructorError "Can not get color value" for any other kind, and one
// naming `field` for an empty collection.
engine::Color ColorOf(const FieldValue& value, const std::string& field);

// The picture of a texture asset (nullptr for an empty asset). Raises
// GameConstructorError naming `field` for a sprite or any other kind.
const engine::Texture* TextureOf(const FieldValue& value, const std::string& field);

}  // namespace Quillon::GameConstructor
