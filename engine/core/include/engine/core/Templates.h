// Object templates: named builder functions standing for stored objects.
// Loading a template by name looks it up (an empty Template when the name is
// unknown); Instantiate copies it under a parent by running its builder on a
// new object, then activates the copy, so OnCreate sees the whole copy.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class Template {
 public:
  using Builder = std::function<void(SceneObject& root)>;
  Template() = default;
  Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

  const std::string& name() const { return name_; }
  explicit operator bool() const { return static_cast<bool>(build_); }
  void Build(SceneObject& root) const { build_(root); }

 private:
  std::string name_;
  Builder build_;
};

class Templates {
 public:
  // Registers (or replaces) the template `name`.
  void Register(const std::string& name, Template::Builder build);
  // The template `name`, or an empty Template.
  Template Load(const std::string& name) const;
  bool Has(const std::string& name) const { return templates_.count(name) > 0; }

 private:
  std::map<std::string, Template> templates_;
};

// Copies `source` under `parent` (nullptr: a root of the active scene) at the
// world position `position` with rotation `rotation` degrees. The copy is named
// after the template with "(Clone)" appended. Returns nullptr for an empty template.
SceneObject* Instantiate(const Template& source, SceneObject* parent = nullptr, Vec3 position = {},
                         float rotation = 0);

}  // namespace engine
