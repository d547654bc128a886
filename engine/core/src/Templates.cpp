/*
 * Keeps named builders and makes scene objects from them. Register replaces an entry of the same
 * name, and Load gives an empty Template for an unknown one, for which Instantiate returns null.
 */
#include "engine/core/Templates.h"

#include "engine/core/Engine.h"

namespace engine {

void Templates::Register(const std::string& name, Template::Builder build) {
  templates_[name] = Template(name, std::move(build));
}

Template Templates::Load(const std::string& name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? Template() : it->second;
}

SceneObject* Instantiate(const Template& source, SceneObject* parent, Vec3 position, float rotation) {
  if (!source) return nullptr;
  Engine& engine = Engine::Current();
  // Held inactive while the builder runs, so that OnCreate sees the whole copy.
  SceneObject& copy = SceneObject::Create(source.name() + "(Clone)", parent);
  engine.HoldActivation(copy, true);
  source.Build(copy);
  // Set before the hold is released, so hooks run by the release see the final place.
  copy.transform().SetPosition(position);
  copy.transform().SetRotation(rotation);
  engine.HoldActivation(copy, false);
  return &copy;
}

}  // namespace engine
