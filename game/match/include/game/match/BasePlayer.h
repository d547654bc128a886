// BasePlayer: what both strikers share - their body, collider, spawn point and
// movement limits. A touch zone hands finger points (world units) to the
// touch-steered striker through the two touch operations.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody2D.h"
#include "game/match/Boundary.h"

namespace Quillon::Glidepuck {

class BasePlayer : public engine::Component {
 public:
  engine::Ref<engine::RigidBody2D> rigidbody2D;
  engine::Vec3 startPosition;
  engine::Ref<engine::CircleCollider> collider;
  std::optional<Boundary> boundary;

  // A finger lands (or takes over) at world point `pos`.
  virtual void OnTochDown(engine::Vec3 pos) { (void)pos; }
  // The steering finger drags to world point `pos`.
  virtual void OnTouchMove(engine::Vec3 pos) { (void)pos; }
  virtual void OnTouchExit() {}
  void OnCreate() override;

  void SetBoundary(const Boundary& _boundary) { boundary = _boundary; }
  // Back to the spawn point.
  void ResetPosition();
};

}  // namespace Quillon::Glidepuck
