// Scene: an ordered list of root objects. The engine holds the loaded scene
// and the persistent scene that keeps objects marked to survive loads.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  size_t rootCount() const { return roots_.size(); }
  SceneObject* root(size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }
  // While a scene is being built its objects count as inactive, so that
  // OnCreate runs only once everything exists.
  bool loading() const { return loading_; }

 private:
  friend class SceneObject;
  friend class Engine;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  bool loading_ = false;
};

}  // namespace engine
