// SceneObject: a named node of a scene with a tag, an active flag, a
// Transform, children and components. The scene owns its root objects, each
// object owns its children and components; everything else refers to objects
// through Ref<T>.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

class SceneObject final : public Object {
 public:
  SceneObject(std::string name, Scene* scene);
  ~SceneObject() override;

  // Creates an object under `parent`, or as a root of the active scene.
  static SceneObject& Create(const std::string& name, SceneObject* parent = nullptr);

  std::string name;
  std::string tag = "Untagged";

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  bool CompareTag(const std::string& t) const { return tag == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const {
    return (activeVersion_ == structureVersion_ ? activeCached_ : RefreshActive()) && scene_ && !scene_->loading();
  }
  // Activating runs OnCreate / OnEnable down the tree; deactivating runs
  // OnDisable and stops the routines of every component below.
  void SetActive(bool value);

  Scene* scene() const { return scene_; }
  SceneObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  SceneObject* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  // Index among the parent's children (or the scene's roots).
  size_t siblingIndex() const;
  // Moves this object under `newParent` (nullptr: a root of its scene).
  void SetParent(SceneObject* newParent, bool worldPositionStays = true);
  // Names from the root down, joined by '/'.
  std::string Path() const;
  // True once Destroy was requested or destruction is under way.
  bool destroyRequested() const { return destroyRequested_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) found.push_back(t);
    }
    return found;
  }
  // Calls `visit(T&)` for each component of type T, as GetComponents lists
  // them, without making the list; `visit` must not add or remove components here.
  template <class T, class Visit>
  void ForEachComponent(Visit&& visit) const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) visit(*t);
    }
  }
  // This object's and its descendants' components, parent before children.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren<T>(found, includeInactive, false);
    return found;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren<T>(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Changes whenever any object of the run is added, removed, moved in the
  // tree, (de)activated or held, or gains or loses a component: what the
  // engine's passes visit can only differ from one value to the next.
  static uint64_t structureVersion() { return structureVersion_; }
  // Called by whatever changes the structure (the engine, the scene).
  static void StructureChanged() { ++structureVersion_; }

 private:
  friend class Engine;
  friend class Scene;
  friend class Component;

  void Attach(std::unique_ptr<Component> component);
  // Runs OnCreate / OnEnable for every component that is now active.
  void NotifyActivated();
  // Runs OnDisable (and stops routines) for every component that was active.
  void NotifyDeactivated();
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<SceneObject> DetachFromOwner();
  // Recomputes the cached activity of this object and its ancestors' flags.
  bool RefreshActive() const;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) {
        out.push_back(t);
        if (firstOnly) return;
      }
    }
    for (auto& child : children_) {
      child->CollectInChildren<T>(out, includeInactive, firstOnly);
      if (firstOnly && !out.empty()) return;
    }
  }

  Transform transform_;
  Scene* scene_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  int activationHold_ = 0;  // > 0 while a template copy is being built
  bool destroyRequested_ = false;
  bool destroying_ = false;
  // This object's and every ancestor's own flags allow activity, as of activeVersion_.
  mutable bool activeCached_ = false;
  mutable uint64_t activeVersion_ = 0;
  // Starts above every activeVersion_, so a new object computes its state once.
  static inline uint64_t structureVersion_ = 1;
};

}  // namespace engine
