#include "game/match/Player.h"

#include "engine/core/Time.h"
#include "MoveTowards.h"

namespace Quillon::Glidepuck {

engine::Vec3 Player::ClampToBoundary(engine::Vec3 pos) const {
  return boundary ? boundary->Clamp(pos) : engine::Vec3{pos.x, pos.y, 0};
}

void Player::OnTochDown(engine::Vec3 pos) {
  if (!rigidbody2D) return;
  ++steers_;
  engine::Vec3 target = ClampToBoundary(pos);
  StopAllRoutines();
  StartRoutine(Glide(engine::Ref<Player>(this), target, kGlideSpeed));
}

void Player::OnTouchMove(engine::Vec3 pos) {
  if (!rigidbody2D) return;
  ++steers_;
  engine::Vec3 target = ClampToBoundary(pos);
  StopAllRoutines();
  rigidbody2D->MovePosition(target.xy());
}

void Player::Push(engine::Vec2 direction) {
  engine::RigidBody2D* body = rigidbody2D.Get();
  float length = direction.Magnitude();
  if (!body || length <= 0) return;
  if (length > 1) direction = direction / length;
  ++steers_;
  StopAllRoutines();
  engine::Vec2 step = direction * (kGlideSpeed * engine::Time::fixedDeltaTime());
  body->MovePosition(ClampToBoundary(engine::Vec3(body->position() + step)).xy());
}

void Player::OnPhysicsStep() {
  if (!boundary) return;
  engine::Vec3 position = transform().position();
  engine::Vec3 clamped = boundary->Clamp(position);
  // Compares x and y only, because Clamp returns z as 0 and a striker at another depth would
  // otherwise be repositioned on each step.
  if (clamped.x == position.x && clamped.y == position.y) return;
  if (engine::RigidBody2D* body = rigidbody2D.Get()) {
    body->SetPosition(clamped.xy());
  } else {
    transform().SetPosition(clamped);
  }
}

engine::Routine Player::Glide(engine::Ref<Player> self, engine::Vec3 target, float speed) {
  while (self && (self->transform().position().xy() - target.xy()).Magnitude() > kGlideArrival) {
    engine::RigidBody2D* body = self->rigidbody2D.Get();
    if (!body) co_return;
    body->MovePosition(MoveTowards(body->position(), target.xy(), speed * engine::Time::fixedDeltaTime()));
    co_await engine::WaitForPhysicsStep();
  }
}

}  // namespace Quillon::Glidepuck
