// ThemeLookup<Owner>: the lookups by field name of a theme-values class, as
// static operations of that class (`class GameConstructor : ...,
// public ThemeLookup<GameConstructor>`).
//
// Contract: every lookup takes Owner's singleton (Owner::Instance(), which may
// create it from its template), finds the field by exact name in
// Owner::Fields() and reads its current value. An unknown name, a gone
// singleton, or a value of a kind the operation cannot return raises
// GameConstructorError naming the field; GetString answers none instead for a
// field that is not text.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "game/theme/FieldValue.h"
#include "game/theme/GameConstructorError.h"

namespace Quillon::GameConstructor {

template <class Owner>
class ThemeLookup {
 public:
  // The field `name` read as T (none stays none); a field of another kind raises.
  template <class T>
  static T GetValue(const std::string& name) {
    return ValueAs<T>(Read(name), name);
  }
  // The field's text, or none when the field is not text.
  static std::optional<std::string> GetString(const std::string& name) { return TextOf(Read(name)); }
  // A color field's value, or the first color of an OrbisColorCollection field;
  // any other field raises "Can not get color value".
  static engine::Color GetColor(const std::string& name) { return ColorOf(Read(name), name); }
  // The field's picture when it holds a texture (nullptr for an empty asset);
  // any other value raises.
  static const engine::Texture* GetTexture(const std::string& name) { return TextureOf(Read(name), name); }
  // The current value of the field `name` on the singleton.
  static FieldValue Read(const std::string& name) {
    const Owner* owner = Owner::Instance().Get();
    if (owner == nullptr) throw GameConstructorError(name, "The theme values are gone; cannot read \"" + name + "\"");
    return Owner::Fields().Read(*owner, name);
  }
};

}  // namespace Quillon::GameConstructor
