/*
 * Builds and edits the tree of scene objects and tells components when they become active or
 * inactive. Each object is owned by its parent's child list or, without a parent, by its scene's
 * root list. Edits call StructureChanged, after which the cached active flag is worked out again.
 * Hooks may destroy, disable or move things, so the notify methods walk snapshots of Refs and
 * check the state again after each hook.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RefSnapshot.h"

namespace engine {

SceneObject::SceneObject(std::string name_, Scene* scene) : name(std::move(name_)), transform_(*this), scene_(scene) {}

SceneObject::~SceneObject() {
  // Children first, then components; hooks have already run by now.
  children_.clear();
  components_.clear();
}

SceneObject& SceneObject::Create(const std::string& name, SceneObject* parent) {
  Engine& engine = Engine::Current();
  Scene* scene = parent ? parent->scene_ : &engine.activeScene();
  auto object = std::make_unique<SceneObject>(name, scene);
  // Taken before the move below: the object stays at the same heap address when its unique_ptr
  // moves into a list.
  SceneObject& ref = *object;
  StructureChanged();
  if (parent) {
    object->parent_ = parent;
    parent->children_.push_back(std::move(object));
  } else {
    scene->roots_.push_back(std::move(object));
  }
  return ref;
}

// Works out the flag through the ancestors and stores it with the structure version it holds for.
bool SceneObject::RefreshActive() const {
  activeCached_ = activeSelf_ && activationHold_ == 0 && !destroying_ && (!parent_ || parent_->activeInHierarchy());
  activeVersion_ = structureVersion_;
  return activeCached_;
}

void SceneObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  // Both readings cover the whole hierarchy, so under an inactive parent they are both false and
  // no hook runs.
  bool was = activeInHierarchy();
  activeSelf_ = value;
  StructureChanged();
  bool now = activeInHierarchy();
  if (!was && now) NotifyActivated();
  if (was && !now) NotifyDeactivated();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  StructureChanged();
  // On an inactive object OnCreate waits until NotifyActivated reaches the component.
  if (!activeInHierarchy()) return;
  Ref<Component> ref(c);
  c.created_ = true;
  c.OnCreate();
  // OnCreate may have destroyed or disabled the component, or already led to its OnEnable. The Ref
  // is tested first because c may no longer exist.
  if (ref && c.enabled_ && !c.enabledNotified_ && !c.destroying_ && activeInHierarchy()) {
    c.enabledNotified_ = true;
    c.OnEnable();
  }
}

void SceneObject::NotifyActivated() {
  Ref<SceneObject> self(this);
  for (const Ref<Component>& ref : RefSnapshot<Component>(components_)) {
    Component* c = ref.Get();
    // Self is tested before activeInHierarchy, which would otherwise read a destroyed object.
    if (!c || c->destroying_ || !self || !activeInHierarchy()) continue;
    if (!c->created_) {
      // Set before the call, so an activation nested inside OnCreate does not create the component
      // twice.
      c->created_ = true;
      c->OnCreate();
    }
    if (ref && c->enabled_ && !c->enabledNotified_ && !c->destroying_ && activeInHierarchy()) {
      c->enabledNotified_ = true;
      c->OnEnable();
    }
  }
  if (!self) return;
  for (const Ref<SceneObject>& ref : RefSnapshot<SceneObject>(children_)) {
    if (SceneObject* child = ref.Get(); child && child->activeInHierarchy()) child->NotifyActivated();
  }
}

void SceneObject::NotifyDeactivated() {
  Ref<SceneObject> self(this);
  for (const Ref<Component>& ref : RefSnapshot<Component>(components_)) {
    Component* c = ref.Get();
    if (!c) continue;
    // Routines stop even for a component that never got OnEnable, and before its OnDisable runs.
    Engine::Current().routines().StopAll(*c);
    if (c->enabledNotified_) {
      c->enabledNotified_ = false;
      c->OnDisable();
    }
  }
  if (!self) return;  // an OnDisable destroyed this object
  for (const Ref<SceneObject>& ref : RefSnapshot<SceneObject>(children_)) {
    // This object is already inactive, so activeInHierarchy cannot pick the children to tell. A
    // child with activeSelf_ off was inactive before and needs no hook.
    if (SceneObject* child = ref.Get(); child && child->activeSelf_) child->NotifyDeactivated();
  }
}

size_t SceneObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return i;
  }
  return 0;
}

// Hands ownership to the caller, who must store it or the object is destroyed. The parent_ pointer
// is left as it was.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& o) { return o.get() == this; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<SceneObject> self = std::move(*it);
  list.erase(it);
  StructureChanged();
  return self;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  StructureChanged();
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (SceneObject* p = newParent; p; p = p->parent_) {
    if (p == this) {
      Log::Error("Cannot move \"" + name + "\" under its own descendant \"" + newParent->name + "\".");
      return;
    }
  }
  // Read before detaching, because both values are computed through the old parent.
  Vec3 worldPos = transform_.position();
  float worldRot = transform_.rotation();
  bool was = activeInHierarchy();
  std::unique_ptr<SceneObject> self = DetachFromOwner();
  parent_ = newParent;
  if (newParent) {
    SetSceneRecursive(newParent->scene_);
    newParent->children_.push_back(std::move(self));
  } else {
    // Without a new parent the object becomes a root of the scene it was already in.
    scene_->roots_.push_back(std::move(self));
  }
  StructureChanged();
  // Only position and rotation are restored; the local scale is kept, so the world scale may
  // change.
  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
  }
  bool now = activeInHierarchy();
  if (!was && now) NotifyActivated();
  if (was && !now) NotifyDeactivated();
}

std::string SceneObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name : name;
}

}  // namespace engine
