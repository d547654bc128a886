/*
 * Keeps the camera's letterbox in step with the table's background: OnStart saves the designed
 * values, OnFrame watches the shown index, and Apply either restores those values or sets the
 * look's own.
 */
#include "TableLetterbox.h"

#include <algorithm>

#include "game/content/SkinArt.h"

namespace Quillon::Glidepuck::world {

void TableLetterbox::OnStart() {
  if (engine::Camera* c = camera.Get()) {
    backdrop_ = c->letterboxBackdrop;
    tint_ = c->letterboxTint;
    edgeGlow_ = c->letterboxEdgeGlow;
  }
}

void TableLetterbox::OnFrame() {
  const BackgroundCustomizable* applier = table.Get();
  const int32_t index = applier ? applier->ShownIndex() : -1;
  // shown_ starts at -2, which differs even from -1 (no skin), so the first frame applies too.
  if (index != shown_) Apply(index);
}

void TableLetterbox::Apply(int32_t index) {
  engine::Camera* c = camera.Get();
  if (!c) return;
  // Set only once a camera is found, so a missing camera means another try next frame.
  shown_ = index;
  const bool own = index < 0 || static_cast<size_t>(index) >= looks.size() ||
                   looks[static_cast<size_t>(index)] == SkinArt::TableLooks().front();
  const SkinArt::Backdrop backdrop = own ? SkinArt::Backdrop{} : SkinArt::TableBackdrop(looks[static_cast<size_t>(index)]);
  if (!backdrop.picture) {
    c->letterboxBackdrop = backdrop_;
    c->letterboxTint = tint_;
    c->letterboxEdgeGlow = edgeGlow_;
    return;
  }
  c->letterboxBackdrop = backdrop.picture;
  c->letterboxTint = {0.9f, 0.9f, 0.9f, 1};
  // The surface's hue, bright, at the designed glow's strength.
  const engine::Color l = backdrop.light;
  // Dividing by the largest channel brings it to 0.9 and keeps the hue: {0.2, 0.4, 0.1} gives
  // {0.45, 0.9, 0.225}. The floor of 0.001 prevents a division by zero for black.
  const float top = std::max({l.r, l.g, l.b, 1e-3f});
  c->letterboxEdgeGlow = {0.9f * l.r / top, 0.9f * l.g / top, 0.9f * l.b / top, edgeGlow_.a};
}

}  // namespace Quillon::Glidepuck::world
