/*
 * Defines the destructor where SceneObject is complete, so that owned objects can be deleted.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace engine {

Scene::~Scene() = default;

}  // namespace engine
