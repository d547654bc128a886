// Transform: where a scene object sits. Position, rotation (degrees about the
// z axis; the game is 2D) and scale, relative to the parent object. World
// values compose the parent chain. The hierarchy itself belongs to SceneObject;
// the parent / child accessors here forward to it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}

  SceneObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Written();
  }
  // Degrees counter-clockwise about z, relative to the parent.
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    Written();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    Written();
  }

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

  // Counts the writes to every Transform of the run: a stamp to compare
  // with UnchangedSince.
  static uint64_t writeCount() { return writeCount_; }
  // True when neither this transform nor any ancestor was written after
  // `stamp` (a writeCount() taken earlier): its world pose and scale are
  // still what they were then, as long as the scene's structure is too.
  bool UnchangedSince(uint64_t stamp) const;

 private:
  void Written() { written_ = ++writeCount_; }

  static inline uint64_t writeCount_ = 0;
  uint64_t written_ = ++writeCount_;
  SceneObject* owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
