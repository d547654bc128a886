/*
 * Converts positions, rotations and scales between an object's local space and the world. World
 * values are not stored: reads climb the parents through the owning objects, and world writes are
 * turned into local values and then marked by Written. Rotation is a single angle in degrees about
 * z, so z is never turned.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {
constexpr float kDegToRad = 0.017453292f;

Vec3 Rotate(Vec3 v, float degrees) {
  if (degrees == 0) return v;  // most objects are never turned: no trigonometry for them
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Transform* Transform::parent() const {
  SceneObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

size_t Transform::childCount() const { return owner_->childCount(); }

Transform* Transform::GetChild(size_t index) const {
  SceneObject* child = owner_->child(index);
  return child ? &child->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  owner_->SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

// Scales, rotates, then moves, one level at a time. With scale 2, rotation 90 and position (5, 0),
// the local point (1, 0) becomes (2, 0), (0, 2) and then (5, 2).
Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
  Vec3 inParent = Rotate(scaled, localRotation_) + localPosition_;
  Transform* p = parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, outermost ancestor first: (5, 2) from that example goes
// back through (0, 2) and (2, 0) to (1, 0).
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Transform* p = parent();
  Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
  Vec3 unrotated = Rotate(inParent - localPosition_, -localRotation_);
  // A scale of almost zero is replaced by a tiny one, so the division never has a zero divisor.
  auto safe = [](float v) { return std::fabs(v) < 1e-12f ? 1e-12f : v; };
  return {unrotated.x / safe(localScale_.x), unrotated.y / safe(localScale_.y), unrotated.z / safe(localScale_.z)};
}

Vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
  Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
  Written();
}

float Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float degrees) {
  Transform* p = parent();
  // Under a parent turned by 30, a world rotation of 90 is stored as 60.
  localRotation_ = p ? degrees - p->rotation() : degrees;
  Written();
}

bool Transform::UnchangedSince(uint64_t stamp) const {
  // A write to any ancestor moves this object too, so the whole chain is checked. A write at
  // exactly the stamp counts as unchanged.
  for (const SceneObject* o = owner_; o; o = o->parent()) {
    if (o->transform().written_ > stamp) return false;
  }
  return true;
}

// Multiplies the scales axis by axis and ignores rotations between the levels.
Vec3 Transform::lossyScale() const {
  Transform* p = parent();
  if (!p) return localScale_;
  Vec3 ps = p->lossyScale();
  return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

}  // namespace engine
