/*
 * Keeps the pointers that are down, each with its latest point, in slots that are reused once
 * freed. The count changes together with the used flags, and a pointer id occupies one slot at
 * most.
 */
#include "game/match/TouchStore.h"

namespace Quillon::Glidepuck {

int TouchStore::Find(int pointerId) const {
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].used && slots_[i].id == pointerId) return static_cast<int>(i);
  }
  return -1;
}

void TouchStore::Add(int pointerId, engine::Vec3 point) {
  if (Contains(pointerId)) return;
  if (!freeSlots_.empty()) {
    int slot = freeSlots_.back();
    freeSlots_.pop_back();
    slots_[static_cast<size_t>(slot)] = {true, pointerId, point};
  } else {
    slots_.push_back({true, pointerId, point});
  }
  ++count_;
}

bool TouchStore::Set(int pointerId, engine::Vec3 point) {
  int slot = Find(pointerId);
  if (slot < 0) return false;
  slots_[static_cast<size_t>(slot)].point = point;
  return true;
}

bool TouchStore::Remove(int pointerId) {
  int slot = Find(pointerId);
  if (slot < 0) return false;
  // The slot stays in the list, because erasing it would shift the indices recorded in freeSlots_.
  slots_[static_cast<size_t>(slot)].used = false;
  freeSlots_.push_back(slot);
  --count_;
  return true;
}

void TouchStore::Clear() {
  slots_.clear();
  freeSlots_.clear();
  count_ = 0;
}

// First means the lowest used slot, not the oldest pointer: after adding 1 and 2 and removing 1, a
// new pointer 3 takes slot 0 and comes before 2.
std::optional<engine::Vec3> TouchStore::FirstPoint() const {
  for (const Slot& s : slots_) {
    if (s.used) return s.point;
  }
  return std::nullopt;
}

std::vector<int> TouchStore::Ids() const {
  std::vector<int> ids;
  for (const Slot& s : slots_) {
    if (s.used) ids.push_back(s.id);
  }
  return ids;
}

}  // namespace Quillon::Glidepuck
