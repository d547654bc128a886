/*
 * Converts between world units and reference-screen pixels for an orthographic view; both
 * directions share PixelsPerUnit and flip y, since world y grows upward and screen y downward.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/UiRect.h"

namespace engine {

Camera* Camera::main() { return Engine::Current().FirstActive<Camera>(); }

// orthographicSize is half the visible height in world units, so doubling it halves the pixels per
// unit; it must not be zero.
float Camera::PixelsPerUnit() const { return UiRect::kReferenceHeight / (2.0f * orthographicSize); }

Vec2 Camera::HalfExtents() const {
  return {UiRect::kReferenceWidth / 2 / PixelsPerUnit(), orthographicSize};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 p) const {
  Vec3 c = transform().position();
  float ppu = PixelsPerUnit();
  return {c.x + (p.x - UiRect::kReferenceWidth / 2) / ppu, c.y - (p.y - UiRect::kReferenceHeight / 2) / ppu, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 w) const {
  Vec3 c = transform().position();
  float ppu = PixelsPerUnit();
  return {UiRect::kReferenceWidth / 2 + (w.x - c.x) * ppu, UiRect::kReferenceHeight / 2 - (w.y - c.y) * ppu};
}

}  // namespace engine
