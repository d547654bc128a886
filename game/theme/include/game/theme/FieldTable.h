// FieldTable<Owner>: the public fields of a theme class by exact name, each
// read as a FieldValue, with the marker attributes that stand on it. This is
// how the theme's lookups by field name find a field without reflection: the
// class lists its fields once, by name.
#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/theme/FieldAttribute.h"
#include "game/theme/FieldValue.h"
#include "game/theme/GameConstructorError.h"

namespace Quillon::GameConstructor {

template <class Owner>
class FieldTable {
 public:
  using Reader = std::function<FieldValue(const Owner&)>;

  // `ownerName` names the class in errors ("GameConstructor").
  explicit FieldTable(std::string ownerName) : ownerName_(std::move(ownerName)) {}

  // Adds the field `name` read from `member` (of Owner or one of its bases),
  // e.g. Field("MUSIC_DB", &T::MUSIC_DB).
  template <class M, class Declaring>
    requires std::derived_from<Owner, Declaring>
  FieldTable& Field(std::string name, M Declaring::*member, std::vector<FieldAttribute> attributes = {}) {
    Add(std::move(name),
        [member](const Owner& owner) { return FieldValue{std::in_place_type<M>, owner.*member}; },
        std::move(attributes));
    return *this;
  }
  // Adds the constant `name` (a static constant of the class, e.g. MUTE).
  template <class M>
  FieldTable& Constant(std::string name, M value, std::vector<FieldAttribute> attributes = {}) {
    Add(std::move(name), [value](const Owner&) { return FieldValue{std::in_place_type<M>, value}; },
        std::move(attributes));
    return *this;
  }

  bool Has(const std::string& name) const { return entries_.count(name) > 0; }

  // The field `name` (case-sensitive) on `owner`; raises GameConstructorError for an unknown name.
  FieldValue Read(const Owner& owner, const std::string& name) const { return Find(name).read(owner); }

  // The marker attributes standing on the field `name`; raises for an unknown name.
  const std::vector<FieldAttribute>& Attributes(const std::string& name) const { return Find(name).attributes; }

  // Whether the field `name` carries an attribute of type A.
  template <class A>
  bool HasAttribute(const std::string& name) const {
    const auto& attributes = Attributes(name);
    return std::any_of(attributes.begin(), attributes.end(),
                       [](const FieldAttribute& a) { return std::holds_alternative<A>(a); });
  }

  // Every field name, in alphabetical order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : entries_) names.push_back(entry.first);
    return names;
  }

 private:
  struct Entry {
    Reader read;
    std::vector<FieldAttribute> attributes;
  };

  void Add(std::string name, Reader read, std::vector<FieldAttribute> attributes) {
    entries_[std::move(name)] = Entry{std::move(read), std::move(attributes)};
  }

  const Entry& Find(const std::string& name) const {
    auto found = entries_.find(name);
    if (found == entries_.end()) {
      throw GameConstructorError(name, ownerName_ + " has no field named \"" + name + "\"");
    }
    return found->second;
  }

  std::string ownerName_;
  std::map<std::string, Entry> entries_;
};

}  // namespace Quillon::GameConstructor
