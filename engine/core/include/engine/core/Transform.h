// Transform: where a scene object sits. Position, rotation (degrees about the
// z axis; the game is 2D) and scale, relative to the parent object. World
// values compose the parent chain. The hierarchy itself belongs to SceneObject;
// the parent / child accessors here forward to it.
#pragma once

#include <cstddef>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}

  SceneObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  // Degrees counter-clockwise about z, relative to the parent.
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  // World position in world units.
  Vec3 position() const;
  void SetPosition(Vec3 world);
  // World rotation in degrees.
  float rotation() const;
  void SetRotation(float degrees);
  // Product of the scales up the chain (rotation ignored).
  Vec3 lossyScale() const;

  // Local point of this transform to world space, and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  Transform* parent() const;
  size_t childCount() const;
  Transform* GetChild(size_t index) const;
  // Moves this object under `parent` (nullptr: a root of its scene).
  void SetParent(Transform* parent, bool worldPositionStays = true);

 private:
  SceneObject* owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
