#include "game/match/TouchZone.h"

#include "engine/render/Camera.h"
#include "game/match/AIPlayer.h"
#include "game/match/BasePlayer.h"

namespace Quillon::Glidepuck {

void TouchZone::SetZoneForPlayer(BasePlayer* _player) { player = _player; }

BasePlayer* TouchZone::SteeredPlayer() const {
  BasePlayer* p = player.Get();
  if (!p || dynamic_cast<AIPlayer*>(p)) return nullptr;
  return p;
}

engine::Vec3 TouchZone::WorldPoint(const engine::PointerEventData& bed) {
  engine::Camera* camera = engine::Camera::main();
  return camera ? camera->ScreenToWorldPoint(bed.position) : engine::Vec3{};
}

void TouchZone::OnTochDown(const engine::PointerEventData& bed) {
  BasePlayer* p = SteeredPlayer();
  if (!p) return;
  touchStore.Add(bed.pointerId, WorldPoint(bed));
  if (auto first = touchStore.FirstPoint()) p->OnTochDown(*first);
}

void TouchZone::OnTouchMove(const engine::PointerEventData& bed) {
  BasePlayer* p = SteeredPlayer();
  if (!p) return;
  bed.useDragThreshold = false;
  touchStore.Set(bed.pointerId, WorldPoint(bed));
  if (auto first = touchStore.FirstPoint()) p->OnTouchMove(*first);
}

void TouchZone::OnTouchExit(const engine::PointerEventData& bed) {
  // A lifted finger always leaves the store, also when no striker is bound
  // (the table was cleared meanwhile): left behind, it would steer the next match.
  touchStore.Remove(bed.pointerId);
  BasePlayer* p = SteeredPlayer();
  if (!p) return;
  if (auto first = touchStore.FirstPoint()) p->OnTochDown(*first);
}

void TouchZone::ForgetAllTouches() { touchStore.Clear(); }

}  // namespace Quillon::Glidepuck
